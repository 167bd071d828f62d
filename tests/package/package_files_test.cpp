// The Debian package and the tarball that cpack makes from the build folder:
// their names, contents and the package's dependencies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/package/run_program.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

// cpack into a folder of the test's own, so the build folder stays as it was;
// with a PATH, when given, in place of the test's.
fs::path MakePackage(const TempDir& dir, const char* generator, ProgramRun& run, const std::string& path = {}) {
  std::vector<std::string> argv = {FENQ_CPACK,
                                   "-G",
                                   generator,
                                   "-B",
                                   dir.path().string(),
                                   "--config",
                                   std::string(FENQ_BUILD_DIR) + "/CPackConfig.cmake"};
  if (!path.empty()) argv.insert(argv.begin(), {"/usr/bin/env", "PATH=" + path});
  run = RunProgram(argv);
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
    "share/fenq/systemd/fenq.socket",
    "share/fenq/systemd/fenq@.service",
    "share/doc/fenq/LICENSE",
    "share/doc/fenq/README.md",
};

// Only in the Debian package: what Debian's policy asks of every package.
const char* kDebianOnly[] = {
    "share/man/man6/fenqtrv.6.gz",
    "share/man/man1/fenqquest.1.gz",
    "share/doc/fenq/copyright",
    "share/doc/fenq/changelog.gz",
};

// The entries of a Depends: field, each "name (>= version)" when versioned.
std::vector<std::string> Entries(const std::string& field) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t comma; start < field.size(); start = comma + 1) {
    comma = field.find(',', start);
    if (comma == std::string::npos) comma = field.size();
    std::string entry = field.substr(start, comma - start);
    entry.erase(0, entry.find_first_not_of(' '));
    out.push_back(entry);
  }
  return out;
}

TEST(Packages, DebianPackageHoldsTheTreeUnderUsrAndDependsOnVersionsOfTheLibraries) {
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
  for (const char* file : kDebianOnly)
    EXPECT_NE(contents.output.find(std::string("./usr/") + file + "\n"), std::string::npos) << file;
  EXPECT_NE(contents.output.find("-rwxr-xr-x root/root"), std::string::npos) << contents.output;

  ProgramRun fields = RunProgram({"dpkg-deb", "-f", deb.string(), "Package", "Version", "Section"});
  ASSERT_EQ(fields.status, 0) << fields.errors;
  EXPECT_NE(fields.output.find("Package: fenq\n"), std::string::npos) << fields.output;
  EXPECT_NE(fields.output.find("Version: " FENQ_VERSION "\n"), std::string::npos) << fields.output;
  EXPECT_NE(fields.output.find("Section: comm\n"), std::string::npos) << fields.output;

  // Each library with the least version the build needs, so that a package
  // built on a newer Debian refuses to install where its C++ runtime or C
  // library is too old, instead of failing when it starts.
  ProgramRun depends = RunProgram({"dpkg-deb", "-f", deb.string(), "Depends"});
  ASSERT_EQ(depends.status, 0) << depends.errors;
  std::string field = depends.output.substr(0, depends.output.find('\n'));
  std::vector<std::string> entries = Entries(field);
  for (const std::string& entry : entries) {
    // A sanitizer build links the sanitizers' runtimes too, for which
    // Debian's shlibs name no version; no package is made from such a build.
    if (entry.rfind("libasan", 0) == 0 || entry.rfind("libubsan", 0) == 0) continue;
    EXPECT_NE(entry.find(" (>= "), std::string::npos) << "no version: " << entry << " in " << field;
  }
  for (const char* library : {"libc6 (>= ", "libstdc++6 (>= ", "libtinfo6 (>= "})
    EXPECT_NE(field.find(library), std::string::npos) << library << " in " << field;
}

TEST(Packages, NoDebianPackageWithoutDpkgShlibdeps) {
  TempDir dir;
  ProgramRun cpack;
  fs::path deb = MakePackage(dir, "DEB", cpack, (dir / "no-tools").string());
  EXPECT_NE(cpack.status, 0);
  EXPECT_TRUE(deb.empty()) << deb << " was made";
  EXPECT_NE((cpack.output + cpack.errors).find("dpkg-shlibdeps is missing"), std::string::npos)
      << cpack.output << cpack.errors;
}

TEST(Packages, LintianFindsNoErrorInTheDebianPackage) {
  ASSERT_EQ(access("/usr/bin/lintian", X_OK), 0) << "lintian is missing: scripts/install-deps installs it";
  TempDir dir;
  ProgramRun cpack;
  fs::path deb = MakePackage(dir, "DEB", cpack);
  ASSERT_EQ(cpack.status, 0) << cpack.output << cpack.errors;
  ProgramRun lint = RunProgram({"/usr/bin/lintian", "--fail-on", "error", deb.string()});
  EXPECT_EQ(lint.status, 0) << lint.output << lint.errors;
  EXPECT_EQ(lint.output.find("E: "), std::string::npos) << lint.output;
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
  EXPECT_NE(list.output.find(top + "/share/man/man6/fenqtrv.6\n"), std::string::npos) << "as the build made it";
}

}  // namespace
}  // namespace fenq::test
