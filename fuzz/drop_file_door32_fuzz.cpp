/*
 * Feeds arbitrary bytes to the Door32 reader; this layout is never written back.
 */
#include "fuzz/drop_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fenq::FuzzDropFile(fenq::DropLayout::Door32, "DOOR32", data, size);
}
