#pragma once

#include <string>

namespace korvane {

// Texts inside the program are code page 936 bytes. They are held as GB18030, the
// superset that keeps every character a path or a typed text may bring along.
using Text = std::string;

// Raw bytes as they come from a file or the network.
using Bytes = std::string;

}  // namespace korvane
