// The Debian package and the tarball that cpack makes from the build folder:
// their names, contents and the package's dependencies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/package/run_program.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

// cpack into a folder of the test's own, so the build folder stays as it was.
fs::path MakePackage(const TempDir& dir, const char* generator, ProgramRun& run) {
  run = RunProgram({FENQ_CPACK, "-G", generator, "-B", dir.path().string(), "--config",
                    std::string(FENQ_BUILD_DIR) + "/CPackConfig.cmake"});
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.is_regular_file()) return entry.path();
  return {};
}

const char* kPackaged[] = {
    "bin/fenqtrv",
    "bin/fenqcfg",
    "bin/fenqnode",
    "bin/fenqquest",
    "share/fenq/FTRV1.DAT",
    "share/fenq/fenqtrv.sh",
    "share/fenq/sample/DOOR.SYS",
    "share/fenq/sample/NODE1.CFG",
    "share/man/man6/fenqtrv.6",
    "share/man/man1/fenqquest.1",
    "share/doc/fenq/LICENSE",
    "share/doc/fenq/README.md",
};

TEST(Packages, DebianPackageHoldsTheTreeUnderUsrAndDependsOnTheLibraries) {
  TempDir dir;
  ProgramRun cpack;
  fs::path deb = MakePackage(dir, "DEB", cpack);
  ASSERT_EQ(cpack.status, 0) << cpack.output << cpack.errors;
  EXPECT_EQ(deb.filename().string().rfind("fenq_" FENQ_VERSION "_", 0), 0u) << deb;
  EXPECT_EQ(deb.extension(), ".deb");

  ProgramRun contents = RunProgram({"dpkg-deb", "-c", deb.string()});
  ASSERT_EQ(contents.status, 0) << contents.errors;
  for (const char* file : kPackaged)
    EXPECT_NE(contents.output.find(std::string("./usr/") + file), std::string::npos) << file;
  EXPECT_NE(contents.output.find("-rwxr-xr-x root/root"), std::string::npos) << contents.output;

  ProgramRun fields = RunProgram({"dpkg-deb", "-f", deb.string(), "Package", "Version", "Depends", "Section"});
  ASSERT_EQ(fields.status, 0) << fields.errors;
  EXPECT_NE(fields.output.find("Package: fenq\n"), std::string::npos) << fields.output;
  EXPECT_NE(fields.output.find("Version: " FENQ_VERSION "\n"), std::string::npos) << fields.output;
  EXPECT_NE(fields.output.find("Section: games\n"), std::string::npos) << fields.output;
  for (const char* library : {"libc6", "libncursesw6"})
    EXPECT_NE(fields.output.find(library), std::string::npos) << library << " in " << fields.output;
}

TEST(Packages, TarballHoldsTheSameTreeInOneFolder) {
  TempDir dir;
  ProgramRun cpack;
  fs::path tgz = MakePackage(dir, "TGZ", cpack);
  ASSERT_EQ(cpack.status, 0) << cpack.output << cpack.errors;
  std::string top = tgz.filename().string();
  ASSERT_GT(top.size(), 7u);
  ASSERT_EQ(top.substr(top.size() - 7), ".tar.gz") << top;
  top = top.substr(0, top.size() - 7);
  EXPECT_EQ(top.rfind("fenq-" FENQ_VERSION "-Linux", 0), 0u) << top;

  ProgramRun list = RunProgram({"tar", "-tzf", tgz.string()});
  ASSERT_EQ(list.status, 0) << list.errors;
  for (const char* file : kPackaged) EXPECT_NE(list.output.find(top + "/" + file), std::string::npos) << file;
}

}  // namespace
}  // namespace fenq::test
