#pragma once

// The persisted table of COM numbers. Each entry gives one number to one
// path: either the identity of a serial device node, numbered automatically
// the first time the node is seen, or any path a user or test pointed a
// number at by hand (a manual mapping).
//
// The file is UTF-8 JSON:
//
//   {
//     "Ports": [
//       { "ComNumber": 1, "Path": "/dev/ttyS0" },
//       { "ComNumber": 2, "Path": "/dev/serial/by-id/usb-Maker_Cable_A1-if00-port0" },
//       { "ComNumber": 9, "Path": "/dev/pts/3", "Mapped": true }
//     ]
//   }
//
// "ComNumber" is an integer in 1..MaxComNumber, "Path" an absolute path,
// "Mapped" (default false) marks a manual mapping. Numbers and paths are
// unique within the table. A missing file is an empty table; the file is
// written (atomically, creating its folder) only when the table changes. A
// file that cannot be read as such a table is moved aside to
// "<file>.broken" (or "<file>.broken2", ...) with a trace line, and the
// table starts empty.

#include <QList>
#include <QString>

namespace davro {

struct TPortTableEntry {
    int ComNumber = 0;
    QString Path;
    bool Mapped = false; // a manual mapping, not a numbered device node
};

class TPortTable {
public:
    // COM numbers stay 16-bit values, as the serial line settings take them.
    static constexpr int MaxComNumber = 65535;

    // Loads the table from file.
    explicit TPortTable(QString file);

    // The entries, in COM-number order.
    const QList<TPortTableEntry> &Entries() const { return m_entries; }

    // The number of the entry for path; when there is none, a new entry
    // gets the lowest number no entry holds, and the table is saved.
    // 0 only when every number is taken.
    int NumberFor(const QString &path);

    // Points comNumber at path by hand, replacing any entry that held the
    // number or the path, and saves the table. False (no change) for a
    // number outside 1..MaxComNumber or a path that is not absolute.
    bool MapPath(int comNumber, const QString &path);

    // Removes the manual mapping of comNumber and saves the table; false
    // when the number has no manual mapping.
    bool RemoveMapping(int comNumber);

private:
    void Load();
    void SetAside(const QString &reason);
    void Save();
    void Insert(const TPortTableEntry &entry);

    QString m_file;
    QList<TPortTableEntry> m_entries;
    // False when an existing file could be neither read nor moved aside:
    // it is then never overwritten.
    bool m_writable = true;
};

} // namespace davro
