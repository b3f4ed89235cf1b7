#pragma once

// Readable failure messages for remembered grid cells.

#include "dialogs/StringGridInfo.h"

#include <ostream>

namespace davro {

inline void PrintTo(const TStringGridCell &cell, std::ostream *os)
{
    *os << "(row " << cell.Row << ", column " << cell.Col << ")";
}

} // namespace davro
