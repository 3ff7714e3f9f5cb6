#pragma once
#include <string_view>

namespace engine {

/// Whether id looks like a store package id (dot-separated names of letters,
/// digits and underscores, each starting with a letter, at most 255 long), so
/// it can go into an address or a file name as it is.
bool IsPackageId(std::string_view id);

}  // namespace engine
