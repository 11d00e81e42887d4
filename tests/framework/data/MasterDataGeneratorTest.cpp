// The master-data generator: CSV splitting, sheet scripts read from CSV fixtures in the
// data and type modes, the exact JSON and Lua texts and their paths, and scripts that fail
// at their row.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/file/FileUtils.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/masterdata/GoogleSpreadsheetDataApiParser.h"
#include "framework/data/masterdata/SheetSources.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

using Rows = SheetRows;

// Throws when the variable is unset, because a wrong folder would be hard to notice: a root sheet
// that cannot be fetched ends a run without an error. The fixture calls this while it is being
// constructed, so its tests need the variable even when they use sheets in memory.
std::string FixtureFolder() {
  const char* source = std::getenv("KIV_SOURCE_DIR");
  if (source == nullptr) throw std::runtime_error("KIV_SOURCE_DIR names the repository");
  return std::string(source) + "/tests/framework/data/masterdata";
}

std::string ReadText(const std::filesystem::path& path) {
  std::string text;
  FileUtils::ReadString(text, path.string());
  return text;
}

// Runs a shell command; its standard output, or a failure when it does not exit with 0.
std::string RunLua(const std::string& command) {
  // The command goes through the shell, so callers must quote their paths and scripts. Standard
  // error is not captured and will not appear in the exception text.
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string out;
  char buffer[256];
  // Appends exactly the n bytes read, so output longer than the buffer is collected in full.
  // Reading to the end before pclose also keeps the child from being cut off while it still
  // writes.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // pclose returns the wait status, which is 0 only when the command exited normally with code 0.
  if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed: " + out);
  return out;
}

// Sheets held in memory, by name; records each fetch.
class MemorySheetSource : public ISheetSource {
 public:
  std::map<std::string, Rows> sheets;
  std::vector<std::string> fetched;
  std::optional<Rows> Fetch(const std::string& sheetName, const std::string&) override {
    // Recorded before the lookup, so requests for missing sheets are listed too. Tests rely on
    // this to show that a name was not asked for at all.
    fetched.push_back(sheetName);
    const auto it = sheets.find(sheetName);
    // No value means that the sheet cannot be fetched, which differs from a sheet that exists but
    // has no rows.
    if (it == sheets.end()) return std::nullopt;
    return it->second;
  }
};

// One call of the file writer. Calls are kept in order, so a file written twice appears with both
// of its texts.
struct Written {
  std::string path;
  std::string text;
};

// Starts each test with a parser that reads the CSV fixtures and writes below a temporary folder.
// Tests then swap the sheet source or call Initialize again with changed settings.
class MasterDataGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MasterDataSettings settings;
    settings.ProjectFolder = folder.path().string();
    settings.ApiDefOutPutPath = "Project/Script/DataApi";
    settings.ApiLuaDefOutPutPath = "Project/Lua";
    // Only the Local folder is configured, yet the data mode also writes each JSON file to the
    // matching Remote folder, as the expected paths below show.
    settings.MasterDataOutPutPath = "Project/Asset/Local/MasterData";
    settings.MasterDataReadAddress = "MasterData";
    settings.SaveFileName = "DataApiSetting";
    parser.Initialize(settings);
    // The parser is given a plain pointer and uses it in later runs, so a source must outlive the
    // runs that read from it.
    parser.SetSheetSource(&csv);
    // Records the call and also writes the file for real, because some tests open the results with
    // jq and Lua.
    parser.SetFileWriter([this](const std::string& path, const std::string& text) {
      writes.push_back({path, text});
      FileUtils::WriteString(text, path);
    });
  }

  std::string Path(const std::string& relative) const { return (folder.path() / relative).string(); }

  test_support::TemporaryFolder folder;
  CsvFolderSheetSource csv{FixtureFolder()};
  GoogleSpreadsheetDataApiParser parser;
  std::vector<Written> writes;
};

TEST(MasterDataCsvTest, SplitsAsSheetExportsWriteIt) {
  // LF, CRLF and a lone CR each end a row, but not inside quotes, where a line break belongs to
  // the cell. A final break opens no extra row, while an empty line in the middle gives a row with
  // one empty cell. Empty text has no rows, whereas a quoted empty cell makes one. A quote left
  // open takes the rest of the text.
  const std::vector<std::pair<std::string, Rows>> cases = {
      {"", {}},
      {"a,b\nc", {{"a", "b"}, {"c"}}},
      {"a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
      {"a\rb\r", {{"a"}, {"b"}}},
      {"\"a,b\",c", {{"a,b", "c"}}},
      {"\"line\nbreak\",x\n", {{"line\nbreak", "x"}}},
      {"\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
      {"\"\"\"\"\"x\"\"\"\"\"", {{"\"\"x\"\""}}},
      {"a,,\n\n,b", {{"a", "", ""}, {""}, {"", "b"}}},
      {"\"open\nnever closed", {{"open\nnever closed"}}},
      {"\"\"", {{""}}},
  };
  for (const auto& [csv, rows] : cases) {
    EXPECT_EQ(GoogleSpreadsheetDataApiParser::ConvertCsvToJaggedArray(csv), rows) << csv;
  }
}

TEST_F(MasterDataGeneratorTest, DataModeWritesJsonAndLuaOfTheFixtureScript) {
  bool ended = false;
  // The callback has already run when this returns, so the writes can be checked straight away.
  parser.WriteDataFile("sheet-id", "Root", [&] { ended = true; });
  EXPECT_TRUE(ended);
  EXPECT_FALSE(parser.IsGeneratingCode());

  // JSON stores a hashed column as its number while Lua keeps the text "abc", so the expected
  // number is computed with the same hash function.
  const std::string h = [](const char* s) { return std::to_string(Kiv::H(s)); }("abc");
  // Taken when just one value row had been read. The directive writes what the table holds at that
  // point and does not wait for the end of the sheet.
  const std::string firstRowOnly = "{\"DataList\": [\n{\"Id\":1,\"Name\":\"Rod, long\",\"Rarity\":\"Rare\",\"Key\":" + h +
                                   ",\"Owner\":7}\n]}";
  // The comma between rows starts the next line. Quotes and line breaks inside a cell come out
  // escaped, and "Nope", which is not a value of the enum, passes through as text.
  const std::string items =
      "{\"DataList\": [\n"
      "{\"Id\":1,\"Name\":\"Rod, long\",\"Rarity\":\"Rare\",\"Key\":" + h + ",\"Owner\":7}\n"
      ",{\"Id\":2,\"Name\":\"Say \\\"hi\\\"\\r\\nthere\",\"Rarity\":\"Common\",\"Key\":" + std::to_string(Kiv::H("def")) +
      ",\"Owner\":8}\n"
      ",{\"Id\":3,\"Name\":\"Net\",\"Rarity\":\"Nope\",\"Key\":" + std::to_string(Kiv::H("ghi")) + ",\"Owner\":9}\n]}";
  // The fixed notice at the top of the Lua files. It names the settings file, built from
  // SaveFileName with ".json" added, so changing that setting changes the first line of the
  // output.
  const std::string header =
      "-- このコードはKiv/DataApi/DataApiGeneratorによる自動生成です。手動での編集は禁止です。（ 設定ファイル "
      "DataApiSetting.json ）\n";
  const std::string itemsLua = header +
                               "Items = {\n"
                               "    {Id = 1,Name = \"Rod, long\",Rarity = \"Rare\",Key = \"abc\",Owner = 7},\n"
                               "    {Id = 2,Name = \"Say \\\"hi\\\"\\r\\nthere\",Rarity = \"Common\",Key = \"def\",Owner = 8},\n"
                               "    {Id = 3,Name = \"Net\",Rarity = \"Nope\",Key = \"ghi\",Owner = 9}\n}";
  // A single data model is written as one object, without the DataList array that wraps a table.
  const std::string config = "{\"Speed\":1.5,\"Title\":\"x\",\"Kind\":\"Epic\"}";
  // The line break before the comma after Speed is part of the exact text; Lua ignores it.
  const std::string configLua = header + "Settings = {\n    Speed = 1.5\n,\n    Title = \"x\",\n    Kind = \"Epic\"\n}";

  const std::string local = Path("Project/Asset/Local/MasterData/");
  const std::string remote = Path("Project/Asset/Remote/MasterData/");
  // In order: the JSON written before the later value rows, then the full table, its
  // Lua under the pushed folder, and the model of the root sheet under the last nested sheet's name.
  // Enum Lua at its row holds the values above it; constants quote texts and hashed names.
  const std::string enumLua = header +
                              "ERarity = {\n"
                              "    Common = 0, -- よくある\n"
                              "    Rare = 1, -- Rare\n}";
  // Best is written as a reference and not as quoted text, so ERarity must be loaded before this
  // file, or indexing it raises an error in Lua.
  const std::string constLua = header +
                               "CLimits = {\n"
                               "    MaxRods = 3, -- max rods\n"
                               "    Title = \"Nerolu\", -- title\n"
                               "    Key = \"abc\", -- key\n"
                               "    Best = ERarity.Epic, -- best rarity\n}";
  // JSON goes to Local first and then to Remote with the same text. Items.json takes part in two
  // such rounds, which with the four Lua files and Settings.json makes ten writes.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {Path("Project/Lua/_gen/ERarity.lua"), enumLua},
      {Path("Project/Lua/_gen/CLimits.lua"), constLua},
      {local + "Items.json", firstRowOnly}, {remote + "Items.json", firstRowOnly},
      {local + "Items.json", items},        {remote + "Items.json", items},
      {Path("Project/Lua/_gen/Master/Items.lua"), itemsLua},
      {local + "Settings.json", config},    {remote + "Settings.json", config},
      {Path("Project/Lua/_gen/Settings.lua"), configLua},
  };
  // Stops on a different count, since the loop below uses the positions of expected to index
  // writes.
  ASSERT_EQ(writes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(writes[i].path, expected[i].first) << i;
    EXPECT_EQ(writes[i].text, expected[i].second) << i;
  }
  // The second round replaced the first on disk: the file holds three rows, not one.
  EXPECT_EQ(ReadText(remote + "Items.json"), items);

  // The JSON reads back as JSON: through nlohmann and through jq.
  const auto json = nlohmann::json::parse(ReadText(local + "Items.json"));
  EXPECT_EQ(json["DataList"][1]["Name"], "Say \"hi\"\r\nthere");
  EXPECT_EQ(json["DataList"][0]["Key"].get<std::int64_t>(), Kiv::H("abc"));
  const std::string command = "jq -r '.DataList[2].Name' '" + local + "Items.json'";
  FILE* jq = ::popen(command.c_str(), "r");
  ASSERT_NE(jq, nullptr);
  char buffer[64] = {};
  // A single read is enough for the four bytes expected. One byte of the buffer is left out, and
  // the string is built from the count returned.
  const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, jq);
  EXPECT_EQ(::pclose(jq), 0);
  EXPECT_EQ(std::string(buffer, read), "Net\n");

  // The Lua script data loads in a Lua interpreter: the enum and constant tables first.
  const std::string lua = "lua5.4 -e 'dofile(\"" + Path("Project/Lua/_gen/ERarity.lua") + "\") dofile(\"" +
                          Path("Project/Lua/_gen/CLimits.lua") + "\") dofile(\"" +
                          Path("Project/Lua/_gen/Master/Items.lua") + "\") dofile(\"" +
                          Path("Project/Lua/_gen/Settings.lua") + "\") " +
                          "print(ERarity.Rare, ERarity.Epic, CLimits.Title, CLimits.Key, #Items, Items[2].Name, "
                          "Settings.Speed)'";
  // Epic is nil at this point, so Best in CLimits is nil too. Lua accepts that in a table
  // constructor, and the file still loads.
  EXPECT_EQ(RunLua(lua), "1\tnil\tNerolu\tabc\t3\tSay \"hi\"\r\nthere\t1.5\n")
      << "the enum's Lua was written before its row of Epic";

  // Listed read-asset APIs: no cell B counts as true, an empty cell B as false.
  const auto& apis = parser.CreatedReadAssetApiList();
  ASSERT_EQ(apis.size(), 2u);
  EXPECT_EQ(apis[0].Name, "Item");
  EXPECT_EQ(apis[0].JsonFileName, "Items");
  // The address joins MasterDataReadAddress and the JSON file name; the output folder on disk
  // plays no part in it.
  EXPECT_EQ(apis[0].Address, "MasterData/Items.json");
  EXPECT_EQ(apis[0].NameSpace, "Nerolu");
  EXPECT_TRUE(apis[0].IsAddCommon);
  EXPECT_EQ(apis[1].Address, "MasterData/Settings.json");
  EXPECT_FALSE(apis[1].IsAddCommon);
  EXPECT_EQ(parser.CreatedAddressConstList().size(), 2u);

  // Enum comments by cell count, and "//" dropped from comments.
  ASSERT_EQ(parser.EnumDataList().size(), 1u);
  const auto& rarity = parser.EnumDataList()[0];
  EXPECT_EQ(rarity.Comment, "レア度");
  ASSERT_EQ(rarity.ValueList.size(), 3u);
  EXPECT_EQ(rarity.ValueList[0].Comment, "よくある");
  EXPECT_EQ(rarity.ValueList[1].Comment, "Rare");
  EXPECT_EQ(rarity.ValueList[2].Comment, "Epic");
}

TEST_F(MasterDataGeneratorTest, LuaTextsWithControlCharactersLoadInLua) {
  MemorySheetSource memory;
  // The literal is split after \x01 because C++ would otherwise take the following b as another
  // hex digit. The cell then holds a, byte 1, b, a quote, a backslash and a tab.
  memory.sheets["Root"] = {{"#data_model", "M", "c"},
                           {"#", "Text", "string", "", std::string("a\x01") + "b\"\\\t"},
                           {"#create_lua_file"},
                           {"#end"}};
  parser.SetSheetSource(&memory);
  parser.WriteDataFile("id", "Root");
  ASSERT_EQ(writes.size(), 1u);
  // Byte 1 is written with three digits. Lua reads at most three in a decimal escape, so a digit
  // following it in the text could not be mistaken for part of it.
  EXPECT_NE(writes[0].text.find("    Text = \"a\\001b\\\"\\\\\\t\""), std::string::npos) << writes[0].text;
  // Printing byte values checks the round trip exactly, including characters that would not show
  // up in text: 97, 1, 98, 34, 92 and 9 are the six characters of the cell.
  EXPECT_EQ(RunLua("lua5.4 -e 'dofile(\"" + writes[0].path + "\") print(string.byte(Root.Text, 1, -1))'"),
            "97\t1\t98\t34\t92\t9\n");
}

TEST_F(MasterDataGeneratorTest, EnumNumbersAndDebugHashTextsWhenTheirFlagsAreSet) {
  // Works on a copy of the settings in use, so the output paths stay and just the two flags
  // change.
  MasterDataSettings settings = parser.Settings();
  settings.IsOutputEnumDataNumValue = true;
  settings.IsSetDebugData = true;
  // Initialize is called a second time here, and the sheet source and file writer from SetUp stay
  // in use.
  parser.Initialize(settings);
  parser.WriteDataFile("sheet-id", "Root");
  // The order of writes is the same as without the flags: index 4 is the full Items.json in Local
  // and index 6 is its Lua file, so at least seven writes are needed.
  ASSERT_GE(writes.size(), 7u);
  const auto json = nlohmann::json::parse(writes[4].text);
  // Enum values become their numbers, 1 for Rare and 0 for Common, and a text that the enum lacks
  // becomes -1 instead of failing the run.
  EXPECT_EQ(json["DataList"][0]["Rarity"], 1);
  EXPECT_EQ(json["DataList"][1]["Rarity"], 0);
  EXPECT_EQ(json["DataList"][2]["Rarity"], -1);  // not a value of the enum
  // The debug flag adds the source text beside the hash, in a member named after the column with
  // "String" appended.
  EXPECT_EQ(json["DataList"][0]["KeyString"], "abc");
  // With numbers switched on, Lua refers to the enum entry, where it otherwise holds the quoted
  // text "Rare".
  EXPECT_NE(writes[6].text.find("    {Id = 1,Name = \"Rod, long\",    Rarity = ERarity.Rare,Key = \"abc\",Owner = 7}"),
            std::string::npos)
      << writes[6].text;
}

TEST_F(MasterDataGeneratorTest, ScriptFaultsFailTheRunAtTheirRow) {
  MemorySheetSource memory;
  parser.SetSheetSource(&memory);
  // Rows count from 1 and include comment rows, so "#pop_dir" after "// x" is row 2. A block
  // without "#end" is reported at the row that opened it. Faulty value rows surface at the
  // directive that uses them: a table row with too few cells at row 5 is reported for
  // "#create_json_file" at row 6.
  const std::vector<std::pair<Rows, std::string>> cases = {
      {{{"#enum", "E", "c"}, {"#", "A"}}, "row 1"},                   // no #end
      {{{"#push_ns", "a"}, {"#pop_ns"}, {"#pop_ns"}}, "row 3"},          // empty stack
      {{{"// x"}, {"#pop_dir"}}, "row 2"},
      {{{"#push_dir", ".."}}, "row 1"},
      {{{"#push_dir", "a/b"}}, "row 1"},
      {{{"#push_dir", "a\\b"}}, "row 1"},
      {{{"#push_dir", "/etc"}}, "row 1"},
      {{{"#push_dir", "ok"}, {"#parse_sheet", "../Other"}}, "row 2"},
      {{{"#data_model_table", "T"}, {"#include", "x/y"}, {"#end"}}, "row 2"},
      {{{"#data_model", "M", "c"}, {}, {"#end"}}, "row 2"},             // a row without cells
      {{{"#enum", "E"}, {"#end"}}, "row 1"},                             // too few cells
      {{{"#const", "C"}, {"#", "n", "int", "1"}, {"#end"}}, "row 2"},
      {{{"#data_model_table", "T"}, {"#type", "int", "int"}, {"#name", "a", "b"}, {"#comment", "x", "y"},
        {"#", "1"}, {"#create_json_file"}, {"#end"}},
       "row 6"},                                                         // a row shorter than the columns
      {{{"#data_model_table", "T"}, {"#type", "int", "int"}, {"#name", "a"}, {"#comment", "x"},
        {"#create_lua_file"}, {"#end"}},
       "row 5"},                                                         // names shorter than types
      {{{"#data_model", "M", "c"}, {"#", "a", "int", "no value"}, {"#create_json_file"}, {"#end"}},
       "row 3"},                                                         // a number without its text
      {{{"#data_model_table", "T"}, {"#type", "string", "bool"}, {"#name", "a", "b"}, {"#comment", "x", "y"},
        {"#", "", " "}, {"#create_json_file"}, {"#end"}},
       "row 6"},                                                         // an empty cell of a bool column
  };
  for (const auto& [rows, where] : cases) {
    memory.sheets["Root"] = rows;
    // Cleared for each case, so the check below covers this script alone: it must fail before
    // anything is written.
    writes.clear();
    bool ended = false;
    try {
      parser.WriteDataFile("id", "Root", [&] { ended = true; });
      // Reached only when the run did not throw, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no failure for " << where;
    } catch (const MasterDataScriptError& e) {
      // The colon after the row number matters: without it, "row 1" would also match "row 10".
      EXPECT_NE(std::string(e.what()).find("sheet Root, " + where + ":"), std::string::npos) << e.what();
    }
    // A failed run still calls the callback and gives up its busy state. Otherwise the next case
    // of this loop would be refused as a run started during another.
    EXPECT_TRUE(ended);
    EXPECT_FALSE(parser.IsGeneratingCode());
    EXPECT_TRUE(writes.empty());
  }
  // The name was refused before the source was asked, so the check does not depend on how a source
  // treats such a path.
  EXPECT_EQ(std::count(memory.fetched.begin(), memory.fetched.end(), "../Other"), 0);
  // Sheets that include each other fail where the cycle closes, not by exhausting the stack.
  memory.sheets["Root"] = {{"// root"}, {"#parse_sheet", "Loop"}};
  // Root includes Loop, and row 2 of Loop asks for Root while Root is still being read. The two
  // sheets use different include directives, so the check for cycles has to cover both.
  memory.sheets["Loop"] = {{"#push_ns", "n"}, {"#parse_sheet_file", "Root", "id"}};
  try {
    parser.WriteDataFile("id", "Root");
    ADD_FAILURE() << "no failure for the cycle";
  } catch (const MasterDataScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("sheet Loop, row 2:"), std::string::npos) << e.what();
  }
  // A root sheet name that is not one path part never reaches the source.
  const std::size_t fetches = memory.fetched.size();
  EXPECT_THROW(parser.WriteDataFile("id", "../Root"), MasterDataScriptError);
  EXPECT_EQ(memory.fetched.size(), fetches);
}

// Declarations name their code files in the type mode: a name that is no single file name
// fails there at its row, while the data mode, which names files by sheet, reads it.
TEST_F(MasterDataGeneratorTest, TypeModeFailsAtADeclarationWhoseNameIsNoFileName) {
  MemorySheetSource memory;
  parser.SetSheetSource(&memory);
  // The failing row is the one that carries the name. For most blocks that is the opening row, but
  // each row of a "#value_object" block declares its own type, and "#data_api" fails at its
  // "#type" row, so both report row 2.
  const std::vector<std::pair<Rows, std::string>> cases = {
      {{{"#enum", "../E", "c"}, {"#end"}}, "row 1"},
      {{{"#const", "a/b"}, {"#end"}}, "row 1"},
      {{{"#value_object"}, {"#", "x/../../y", "int", "int", "0"}, {"#end"}}, "row 2"},
      {{{"#data_model", "..", "c"}, {"#end"}}, "row 1"},
      {{{"#data_model_table", "/etc/T"}, {"#end"}}, "row 1"},
      {{{"#data_api", "Get"}, {"#type", "/../x"}, {"#end"}}, "row 2"},
  };
  for (const auto& [rows, where] : cases) {
    memory.sheets["Root"] = rows;
    try {
      parser.WriteTypeFile("id", "Root");
      ADD_FAILURE() << "no failure for " << rows[0][0];
    } catch (const MasterDataScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("sheet Root, " + where + ":"), std::string::npos) << e.what();
    }
    // The same script goes through in the data mode. This also shows that the failed type run left
    // the parser ready for another.
    EXPECT_NO_THROW(parser.WriteDataFile("id", "Root")) << rows[0][0];
  }
  // Covers both modes: the type runs failed before writing a file, and the data runs had no output
  // directive to act on.
  EXPECT_TRUE(writes.empty());
}

TEST_F(MasterDataGeneratorTest, ARunStartedDuringAFetchFailsAndLeavesTheRunningOne) {
  // Starts a second run on the same parser from inside Fetch. The refusal is caught here, so it
  // does not leave Fetch and end the outer run.
  class Reentrant : public ISheetSource {
   public:
    GoogleSpreadsheetDataApiParser* parser = nullptr;
    bool refused = false;
    std::optional<Rows> Fetch(const std::string& sheetName, const std::string&) override {
      // The order of rows is what makes the test work. The namespace is pushed before Inner is
      // fetched and used after it, so a nested run that reset the parser would show up as a lost
      // "Outer".
      if (sheetName == "Root") return Rows{{"#push_ns", "Outer"}, {"#parse_sheet", "Inner"}, {"#data_model", "M", "c"},
                                           {"#", "a", "int", "", "1"}, {"#create_read_address_const"}, {"#end"}};
      try {
        // Must throw before it changes any state of the running run. Had it been accepted, it
        // would have fetched "Other" through this same source.
        parser->WriteDataFile("id", "Other");
      } catch (const std::logic_error&) {
        refused = true;
      }
      // A comment row alone, so the inner sheet is read but contributes no records.
      return Rows{{"// inner"}};
    }
  } source;
  source.parser = &parser;
  parser.SetSheetSource(&source);
  parser.WriteDataFile("id", "Root");
  EXPECT_TRUE(source.refused);
  ASSERT_EQ(parser.CreatedAddressConstList().size(), 1u);
  // The pushed namespace survived the refused run.
  EXPECT_EQ(parser.CreatedAddressConstList()[0].NameSpace, "Outer");
  // The model stands in Root, yet its file is named after Inner, the last sheet included before
  // it.
  EXPECT_EQ(parser.CreatedAddressConstList()[0].JsonFileName, "Inner");
}

TEST_F(MasterDataGeneratorTest, RunsWithoutSheetIdOrCodeFolderReadNothing) {
  MemorySheetSource memory;
  parser.SetSheetSource(&memory);
  bool ended = false;
  // An empty sheet id ends the run before any fetch, and the callback is still called, so a caller
  // waiting for it is not left hanging.
  parser.WriteDataFile("", "Root", [&] { ended = true; });
  EXPECT_TRUE(ended);
  MasterDataSettings settings = parser.Settings();
  // An empty ApiDefOutPutPath stops the data mode as well, although that mode writes no code
  // files.
  settings.ApiDefOutPutPath.clear();
  parser.Initialize(settings);
  parser.WriteDataFile("id", "Root");
  EXPECT_TRUE(memory.fetched.empty());
  // A root sheet that can't be fetched ends the run normally.
  MasterDataSettings bare;
  // The code folder is the one setting given, which is enough for the run to reach the fetch.
  bare.ApiDefOutPutPath = "x";
  parser.Initialize(bare);
  parser.WriteDataFile("id", "Missing");
  // Exactly one name in the list also confirms that the two runs above asked for nothing.
  EXPECT_EQ(memory.fetched, std::vector<std::string>{"Missing"});
}

// The type mode hands every record to the code writer; rows only the data mode acts on do nothing.
TEST_F(MasterDataGeneratorTest, TypeModeHandsRecordsToTheCodeWriter) {
  // Logs the calls of all kinds in one list, so their order across kinds can be compared as a
  // whole.
  struct Recorder : IMasterDataCodeWriter {
    std::vector<std::string> calls;
    DataModelTableData table;
    DataApiData api;
    void WriteEnum(const Target& t, const EnumData& d) override { calls.push_back("enum " + t.Namespace + " " + d.Name); }
    void WriteConst(const Target&, const ConstData& d) override { calls.push_back("const " + d.Name); }
    void WriteValueObject(const Target&, const ValueObjectValue& v) override { calls.push_back("vo " + v.Name); }
    void WriteDataModel(const Target&, const DataModelData& d) override { calls.push_back("model " + d.Name); }
    void WriteTable(const Target& t, DataModelTableData& d) override {
      calls.push_back("table " + t.Directory + " " + d.Name);
      // Copied during the call, so the checks after the run do not depend on how long the parser
      // keeps its record.
      table = d;
    }
    void WriteDataApi(const Target&, const DataApiData& d) override {
      calls.push_back("api " + d.Name);
      api = d;
    }
    void WriteReadAssetApi(const Target&, const std::string& name, const std::string& address) override {
      calls.push_back("read " + name + " " + address);
    }
    void WriteReadAssetApiExecuter(const Target&, const std::vector<CreatedAssetReadApiData>& l) override {
      calls.push_back("executer " + std::to_string(l.size()));
    }
    void WriteDataModelJsonAddressConst(const Target&, const std::vector<CreatedAddressConstData>& l) override {
      calls.push_back("address " + std::to_string(l.size()));
    }
  } recorder;
  MemorySheetSource memory;
  // Types is included first because its "#type_convert" entry must exist before the "#param" rows
  // are read. "#type_output" with FALSE comes after the executer and address directives, so those
  // still reach the writer while the model Late does not.
  memory.sheets["Root"] = {{"#parse_sheet", "Types"},
                           {"#data_api", "GetUser"},
                           {"#type", "GraphQL", "mutation"},
                           {"#param", "userId", "BigId!"},
                           {"#param", "count", "BigId"},
                           {"#end"},
                           {"#create_read_asset_api_executer"},
                           {"#create_datamodel_const"},
                           {"#type_output", "FALSE"},
                           {"#data_model", "Late", "never"},
                           {"#end"}};
  // The namespace and the directory are pushed partway through, and the recorded calls show them
  // for the declarations that follow: "Game" for the enum, "Table" for the Fish table.
  memory.sheets["Types"] = {{"#type_convert"}, {"#", "BigId", "ulong"}, {"#end"},
                            {"#push_ns", "Game"}, {"#enum", "Rarity", "c"}, {"#", "A"}, {"#create_lua_file"}, {"#end"},
                            {"#value_object"}, {"#", "UserId", "[api type]", "BigId", "0"}, {"#", "Gold", "decimal", "string", "-1", "c"}, {"#end"},
                            {"#push_dir", "Table"},
                            {"#data_model_table", "Fish"}, {"#type", "int", "string", "Rarity"}, {"#name", "Id", "Name", "Rarity"},
                            {"#comment", "", "", ""}, {"#unique_key", "Id"}, {"#index", "Rarity", "", "Name"}, {"#index", "Name"},
                            {"#include", "Missing"}, {"#create_read_asset_api"}, {"#create_read_address_const"}, {"#end"}};
  parser.SetSheetSource(&memory);
  parser.SetCodeWriter(&recorder);
  parser.WriteTypeFile("id", "Root");
  // Value objects arrive one per row. The read API comes before the table because its directive
  // stands inside the block, while the table is handed over once the block is complete.
  const std::vector<std::string> expected = {"enum Game Rarity", "vo UserId", "vo Gold",
                                             "read Fish MasterData/Types.json", "table Table Fish", "api GetUser",
                                             "executer 1", "address 1"};
  EXPECT_EQ(recorder.calls, expected);
  // The enum's Lua script data is the type mode's only file of its own.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].path, Path("Project/Lua/_gen/ERarity.lua"));
  EXPECT_EQ(std::count(memory.fetched.begin(), memory.fetched.end(), "Missing"), 0);  // "#include" is ignored
  // An assertion and not an expectation, since the next line dereferences the key.
  ASSERT_TRUE(recorder.table.PrimaryKey);
  // "#unique_key" gives a column name alone; the type is found at the same position in the "#type"
  // row, so Id becomes int.
  EXPECT_EQ(recorder.table.PrimaryKey->Type, "int");
  // Each "#index" row makes one index. The empty cell between Rarity and Name is skipped, leaving
  // two keys whose names are joined with "And".
  ASSERT_EQ(recorder.table.IndexDataList.size(), 2u);
  EXPECT_EQ(recorder.table.IndexDataList[0].Name(), "RarityAndName");
  EXPECT_EQ(recorder.table.IndexDataList[0].KeyList[1].Type, "string");
  EXPECT_EQ(recorder.table.IndexDataList[1].Name(), "Name");
  ASSERT_EQ(recorder.api.ParameterList.size(), 2u);
  EXPECT_EQ(recorder.api.ParameterList[0].Type, "BigId");  // "!" removed: the table has no entry for "BigId!"
  EXPECT_EQ(recorder.api.ParameterList[0].OrgType, "BigId!");
  // Without the "!" the text matches the conversion entry, so BigId becomes ulong.
  EXPECT_EQ(recorder.api.ParameterList[1].Type, "ulong");
  EXPECT_EQ(recorder.api.ApiSubType, "mutation");
  // The conversion table is applied to value objects too: the API type BigId of UserId arrives as
  // ulong.
  EXPECT_EQ(parser.ValueObjectDataList().at(0).ValueList.at(0).ApiType, "ulong");
}

}  // namespace
}  // namespace kiv
