#pragma once

// Leaks that the system's own libraries make once per process (D-Bus
// connections opened by Qt's platform integration) and that no test can
// free. Read by LeakSanitizer in sanitizer builds; unused otherwise.
// Include this header in exactly one file of a test executable (its main).
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}
