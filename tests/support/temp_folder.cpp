/*
 * Makes a uniquely named folder with mkdtemp and removes it on destruction; the path stays empty
 * if none could be made.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>

namespace korvane::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvane-XXXXXX").string();
  if (char* made = ::mkdtemp(pattern.data())) path_ = made;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace korvane::testing
