/*
 * Checks how a data path, module code, generation, base name and company code are joined into one
 * file name, and which inputs are refused with an exception. Accepted names and refusals are
 * tables walked in a loop, where each row carries a text that is printed when it fails. The
 * remaining tests cover drive letters mapped through the environment, dots inside names, the key
 * file that belongs to a data file, and the numbering of modules. The tests compare strings and
 * create no files themselves.
 */
#include "common/records/data_names.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "runtime/core/errors.h"

namespace suite {
namespace {

// A row's what goes into the failure message; keyFile chooses K instead of D after the point, and
// expected is the complete name.
struct NameCase {
  const char* what;
  const char* path;
  const char* module;
  const char* generation;
  const char* base;
  const char* company;
  bool keyFile;
  const char* expected;
};

TEST(DataFileName, BuildsTheSuiteNamesFromPathModuleGenerationBaseAndCompany) {
  const NameCase cases[] = {
      {"receivables customers, period 12", "ARDATA/", "AR", "12", "CUST", "01", false, "ARDATA/AR12CUST.D01"},
      {"their key file", "ARDATA/", "AR", "12", "CUST", "01", true, "ARDATA/AR12CUST.K01"},
      {"receivables options carry no period", "ARDATA/", "AR", "", "COMP", "01", false, "ARDATA/ARCOMP.D01"},
      {"G/L chart of generation 03", "GL/", "GL", "03", "MST", "A7", false, "GL/GL03MST.DA7"},
      {"payroll generation letter", "PR/", "PR", "C", "EMP", "01", false, "PR/PRCEMP.D01"},
      {"empty path is the current directory", "", "IN", "07", "MST", "01", false, "IN07MST.D01"},
      {"path is used right-trimmed", "INDATA/      ", "IN", "07", "MST", "01", false, "INDATA/IN07MST.D01"},
      {"path without a closing separator gets one", "INDATA", "IN", "07", "MST", "01", false, "INDATA/IN07MST.D01"},
      {"DOS separators map to ours", "ACCT\\CO01\\", "AR", "12", "CUST", "01", false, "ACCT/CO01/AR12CUST.D01"},
      {"unmapped drive stays inside the data directory", "C:\\ACCT\\", "AR", "12", "CUST", "01", false,
       "ACCT/AR12CUST.D01"},
      {"a root path stays inside the data directory", "/etc/", "AR", "12", "CUST", "01", false,
       "etc/AR12CUST.D01"},
  };
  for (const NameCase& c : cases)
    EXPECT_EQ(DataFileName(c.path, c.module, c.generation, c.base, c.company, c.keyFile), c.expected) << c.what;
}

// The variable name has a capital D while the first path says d:, so the lookup has to ignore the
// letter's case.
TEST(DataFileName, MappedDriveLetterNamesItsDirectory) {
  setenv("SUITE_DRIVE_D", "/srv/acct", 1);
  EXPECT_EQ(DataFileName("d:\\co01\\", "AR", "12", "CUST", "01"), "/srv/acct/co01/AR12CUST.D01");
  // With the variable gone the drive is dropped and the rest becomes a relative path. This also
  // shows that the environment is read at each call, and it keeps the setting out of later tests.
  unsetenv("SUITE_DRIVE_D");
  EXPECT_EQ(DataFileName("D:\\co01\\", "AR", "12", "CUST", "01"), "co01/AR12CUST.D01");
}

TEST(DataFileName, RefusesCodesAndPathsThatWouldLeaveTheDataDirectory) {
  struct Refusal {
    const char* what;
    const char* path;
    const char* module;
    const char* generation;
    const char* company;
  };
  // Every row uses the base CUST, so the refusal must come from the path, module, generation or
  // company code.
  const Refusal refusals[] = {
      {"company code climbing up", "", "AR", "12", ".."},
      {"company code with a separator", "", "AR", "12", "/x"},
      {"company code of one character", "", "AR", "12", "1"},
      {"company code of three characters", "", "AR", "12", "001"},
      {"company code in lower case", "", "AR", "12", "ab"},
      {"company code blank", "", "AR", "12", "  "},
      {"module outside the table", "", "ZZ", "12", "01"},
      {"module with a separator", "", "A/", "12", "01"},
      {"generation climbing up", "", "AR", "..", "01"},
      {"generation with a separator", "", "AR", "/", "01"},
      {"generation too long", "", "AR", "123", "01"},
      {"path climbing up", "../other/", "AR", "12", "01"},
      {"path climbing up in DOS form", "ACCT\\..\\..\\etc\\", "AR", "12", "01"},
      {"path that is only ..", "..", "AR", "12", "01"},
      {"path with a control character", "AC\nCT/", "AR", "12", "01"},
  };
  for (const Refusal& r : refusals) {
    // A plain EXPECT_THROW would not look at the error number, which must be kBadFileNameError
    // here.
    try {
      (void)DataFileName(r.path, r.module, r.generation, "CUST", r.company);
      ADD_FAILURE() << r.what << " was not refused";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, kBadFileNameError) << r.what;
    }
  }
  EXPECT_THROW((void)DataFileName("", "AR", "12", "../CUST", "01"), RuntimeError);
  // The length 5 is given because a bare literal would end at the embedded zero byte and arrive as
  // CU, hiding the character under test.
  EXPECT_THROW((void)DataFileName("", "AR", "12", std::string("CU\0ST", 5), "01"), RuntimeError);
}

// A step upwards is a whole path component of two dots; co..01 merely contains them. A path of
// blanks becomes the empty path.
TEST(DataFileName, PathsWithDotsInsideANameAreFine) {
  EXPECT_EQ(DataFileName("co..01/", "AR", "12", "CUST", "01"), "co..01/AR12CUST.D01");
  EXPECT_EQ(NormaliseDataPath("./data/").value(), "./data/");
  EXPECT_EQ(NormaliseDataPath("    ").value(), "");
}

TEST(DataFileName, KeyFileIsTheDataFileWithKAfterThePoint) {
  // The directory has a point of its own, so the letter must be changed after the last point, not
  // the first.
  EXPECT_EQ(KeyFileNameOf("dir.x/AR12CUST.D01"), "dir.x/AR12CUST.K01");
  EXPECT_EQ(KeyFileNameOf("COMP.D@@"), "COMP.K@@");
}

TEST(ModuleNumber, FollowsSuiteOrder) {
  EXPECT_EQ(ModuleNumber("GL"), 1);
  EXPECT_EQ(ModuleNumber("AR"), 3);
  EXPECT_EQ(ModuleNumber("PO"), 9);
  // Unknown and empty codes give 0, so a caller must rule that out before using number - 1 as an
  // index.
  EXPECT_EQ(ModuleNumber("XX"), 0);
  EXPECT_EQ(ModuleNumber(""), 0);
  EXPECT_EQ(kModuleNames[static_cast<size_t>(ModuleNumber("SI") - 1)], "Invoicing");
}

}  // namespace
}  // namespace suite
