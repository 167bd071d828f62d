/*
 * Feeds arbitrary bytes to the drop-file round trip in the CallInfo layout.
 */
#include "fuzz/drop_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fenq::FuzzDropFile(fenq::DropLayout::CallInfo, "WILDCAT", data, size);
}
