// Every help number and message code the programs' screens use has its text in the
// message and help files shipped beside them: the walk reads every quoted string of
// every program folder's sources (test folders left out) and looks each number up
// in that folder's files. A folder not built yet is skipped; one that is built is
// checked as soon as it lands, files and all.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "runtime/screen/message_file.h"
#include "tools/help_texts/tests/markup_walk.h"

namespace suite::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = SUITE_SOURCE_DIR;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MarkupWalk, FindsTheNumbersTheProgramsWrite) {
  struct Case {
    const char* what;
    std::string text;
    std::set<int> help, codes;
  } cases[] = {
      {"an ID field with a key block", "[M0101KL]Customer ID.: <A{2 0*0}000006126>", {126}, {}},
      {"a group of fields, some without numbers", "{! 80}[W03H]<A022606A024925Y063101239C082425240>", {239, 240}, {}},
      {"a form's field kept alone", "A{!280}132103080", {80}, {}},
      {"a \"!\" block without braces", "<Q!086708044>", {44}, {}},
      {"a field without a number", "PRESS <I003601>", {}, {}},
      {"a group left open", "[W02M0126KL]DEPARTMENT :[H]<A{  0}003903", {}, {}},
      {"a menu item", " R  -  Regular         <068>", {68}, {}},
      {"the close of an open answer line", "247>", {247}, {}},
      {"a message code", "020", {}, {20}},
      {"a menu definition is no field", "01Y000210114145401@@< Select Customer ID >", {}, {}},
      {"a window definition", "080105012480< Add New Customer >", {}, {}},
      {"text", "Invoice #", {}, {}},
  };
  for (const Case& c : cases) {
    const ScreenNumbers found = NumbersInString(c.text);
    EXPECT_EQ(found.helpNumbers, c.help) << c.what;
    EXPECT_EQ(found.messageCodes, c.codes) << c.what;
  }
}

TEST(MarkupWalk, ReadsTheQuotedStringsOfASource) {
  const auto strings = QuotedStrings(
      "// \"not this\"\n"
      "ShowArMessage(\"020\", \"Say \\\"hi\\\"\");  /* \"nor this\" */\n"
      "definition = \"01Y\" + TwoDigits(n) + \"021\";\n"
      "char c = '\"'; int n = 1'000;\n"
      "auto r = R\"(<A010106>)\";\n");
  ASSERT_EQ(strings.size(), 5u);
  EXPECT_EQ(strings[0].text, "020");
  EXPECT_EQ(strings[0].line, 2);
  EXPECT_FALSE(strings[0].joined);
  EXPECT_EQ(strings[1].text, "Say \"hi\"");
  EXPECT_TRUE(strings[2].joined);
  EXPECT_EQ(strings[3].text, "021");
  EXPECT_TRUE(strings[3].joined) << "a piece of a definition, not a message code";
  EXPECT_EQ(strings[4].text, "<A010106>");
  EXPECT_EQ(strings[4].line, 5);
}

// A folder of programs and the files its screens look their numbers up in.
struct Area {
  std::string folder;
  std::vector<fs::path> errorFiles;
  std::vector<fs::path> helpFiles;
};

// The message and help files of an area: the files without an extension in its
// folders of message files (names holding "ERR" are message files, the others help
// files).
Area AreaWithFilesIn(const std::string& folder, const std::vector<std::string>& fileFolders) {
  Area area{folder, {}, {}};
  for (const std::string& files : fileFolders) {
    if (!fs::is_directory(kSource / files)) continue;
    for (const auto& entry : fs::directory_iterator(kSource / files)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || entry.path().has_extension() || name == "CMakeLists") continue;
      (name.find("ERR") != std::string::npos ? area.errorFiles : area.helpFiles).push_back(entry.path());
    }
  }
  return area;
}

struct Missing {
  std::string where;
  std::string what;
};

bool InAny(const std::vector<fs::path>& files, int number) {
  for (const fs::path& file : files)
    if (!ParseMessageEntry(FileText(file), number).empty()) return true;
  return false;
}

TEST(ScreenTexts, EveryHelpNumberAndMessageCodeOfTheProgramsHasItsText) {
  const fs::path menuHelp = kSource / "tools/menu/MENU";
  const fs::path runHelp = kSource / "runtime/screen/RUNHELP";
  std::vector<Area> areas;
  for (const char* folder : {"receivables", "inventory", "payables", "payroll", "assets", "jobcost"})
    areas.push_back(AreaWithFilesIn(folder, {std::string(folder) + "/messages"}));
  // Invoicing names the receivables files (and files of its own, when it has them).
  areas.push_back(AreaWithFilesIn("invoicing", {"invoicing/messages", "receivables/messages"}));
  areas.push_back(AreaWithFilesIn("tools/menu", {"tools/menu"}));
  // The run time's and the common library's own prompts: the run time's help file.
  areas.push_back(AreaWithFilesIn("runtime", {"runtime/screen"}));
  areas.push_back(AreaWithFilesIn("common", {"runtime/screen"}));

  int checked = 0;
  std::vector<Missing> missing;
  for (const Area& area : areas) {
    const std::vector<fs::path> sources = ProgramSources(kSource / area.folder);
    if (sources.empty()) continue;  // not built yet
    if (area.errorFiles.empty() && area.helpFiles.empty()) {
      std::cout << area.folder << ": no message or help files yet; its screens are not checked\n";
      continue;
    }
    ++checked;
    for (const fs::path& source : sources) {
      const std::string text = FileText(source);
      // Module menus name the suite's menu help file for their items.
      const bool menuHelpOnly = text.find("HelpFileName = \"MENU\"") != std::string::npos;
      std::vector<fs::path> helpFiles = menuHelpOnly ? std::vector<fs::path>{menuHelp} : area.helpFiles;
      if (!menuHelpOnly) helpFiles.push_back(menuHelp);
      helpFiles.push_back(runHelp);
      for (const QuotedString& quoted : QuotedStrings(text)) {
        const ScreenNumbers found = NumbersInString(quoted.text, quoted.joined);
        const std::string where = fs::relative(source, kSource).string() + ":" + std::to_string(quoted.line);
        for (int number : found.helpNumbers)
          if (!InAny(helpFiles, number))
            missing.push_back({where, "help number " + std::to_string(number) + " in \"" + quoted.text + "\""});
        for (int code : found.messageCodes)
          if (!InAny(area.errorFiles, code)) missing.push_back({where, "message code " + std::to_string(code)});
      }
    }
  }
  EXPECT_GE(checked, 3) << "the walk found too few program folders under " << kSource;
  std::string list;
  for (const Missing& m : missing) list += "  " + m.where + ": " + m.what + "\n";
  EXPECT_TRUE(missing.empty()) << missing.size() << " numbers have no text in their area's files:\n" << list;
}

}  // namespace
}  // namespace suite::testing
