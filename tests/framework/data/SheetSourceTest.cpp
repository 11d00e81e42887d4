// Sheet sources against a spreadsheet stand-in on the loopback address: the CSV export,
// the values endpoint with its bearer token renewed at the token endpoint, failing replies
// that yield no rows, and one fixture script giving the same outputs from every source.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/file/FileUtils.h"
#include "framework/data/masterdata/GoogleSpreadsheetDataApiParser.h"
#include "framework/data/masterdata/SheetSources.h"
#include "platform/engine/Engine.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

std::string SheetFixtureFolder() {
  // The folder is taken from the environment, so the tests do not depend on the working directory.
  // A missing variable throws here instead of turning up later as a sheet that cannot be found.
  const char* source = std::getenv("KIV_SOURCE_DIR");
  if (source == nullptr) throw std::runtime_error("KIV_SOURCE_DIR names the repository");
  return std::string(source) + "/tests/framework/data/masterdata";
}

// Serves the fixture sheets as CSV export and as values replies; sheets named E401, E404
// and E503 answer with that status. The values endpoint takes the bearer token "fresh"
// only, which the token endpoint hands out for the refresh token "refresh-1".
class SpreadsheetPeer {
 public:
  // All routes are registered before the server thread starts, and the constructor returns only
  // once the server runs, so a test may send its first request at once.
  SpreadsheetPeer() {
    // An idle kept-alive connection is dropped after one second, which keeps the destructor from
    // waiting long for it.
    server_.set_keep_alive_timeout(1);
    server_.Get(R"(/spreadsheets/d/([^/]+)/gviz/tq)", [this](const httplib::Request& req, httplib::Response& res) {
      // Requests are recorded before they are checked, so refused ones count in Seen() as well.
      Record("csv " + req.matches[1].str() + " " + req.get_param_value("sheet"));
      if (req.get_param_value("tqx") != "out:csv") {
        res.status = 400;
        return;
      }
      Answer(req.get_param_value("sheet"), res, false);
    });
    server_.Get(R"(/v4/spreadsheets/([^/]+)/values/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string range = req.matches[2].str();
      Record("values " + req.matches[1].str() + " " + range + " " + req.get_header_value("Authorization"));
      // The whole header is compared, so a request without one is answered 401 just like a stale
      // token.
      if (req.get_header_value("Authorization") != "Bearer fresh") {
        res.status = 401;
        return;
      }
      // The suffix is five characters long and must end the range: in "Enums!A1:Z" it is found at
      // 5, and 5 + 5 is the length 10. "Enums!A1:Z9" has length 11 and gets a 400.
      const auto bang = range.find("!A1:Z");
      if (bang == std::string::npos || bang + 5 != range.size()) {
        res.status = 400;
        return;
      }
      Answer(range.substr(0, bang), res, true);
    });
    server_.Post("/token", [this](const httplib::Request& req, httplib::Response& res) {
      Record("token " + req.get_param_value("grant_type") + " " + req.get_param_value("client_id"));
      if (req.get_param_value("refresh_token") != "refresh-1" || req.get_param_value("client_secret") != "s3cret") {
        res.status = 400;
        res.set_content(R"({"error":"invalid_grant"})", "application/json");
        return;
      }
      res.set_content(R"({"access_token":"fresh","expires_in":3599,"token_type":"Bearer"})", "application/json");
    });
    // The system picks a free port, so parallel test runs do not collide. port_ is set before the
    // thread starts, and Url() relies on it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~SpreadsheetPeer() {
    // The order matters: listen_after_bind returns only after stop, so joining first would wait
    // forever. The join also ends the handlers' use of seen_ and mutex_ before these are
    // destroyed.
    server_.stop();
    thread_.join();
  }

  [[nodiscard]] std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  [[nodiscard]] std::vector<std::string> Seen() {
    // Handlers append from server threads while the test reads, so the list is copied under the
    // lock.
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  void Record(std::string what) {
    std::lock_guard lock(mutex_);
    seen_.push_back(std::move(what));
  }
  // Shared by both sheet routes: forced statuses come first, then the missing file, and only then
  // does the flag choose between CSV text and a values reply.
  static void Answer(const std::string& sheet, httplib::Response& res, bool values) {
    for (int status : {401, 404, 503}) {
      if (sheet == "E" + std::to_string(status)) {
        res.status = status;
        return;
      }
    }
    std::string text;
    const auto path = std::filesystem::path(SheetFixtureFolder()) / (sheet + ".csv");
    if (!std::filesystem::exists(path)) {
      res.status = 400;  // what the service answers for an unknown range
      return;
    }
    FileUtils::ReadString(text, path.string());
    if (!values) {
      res.set_content(text, "text/csv");
      return;
    }
    // The service leaves out empty cells at a row's end and empty rows at the range's end.
    nlohmann::json rows = nlohmann::json::array();
    // A row of "a", "", "" is sent as ["a"]. An empty row between filled ones stays as [], so that
    // the rows after it keep their index; only those at the end are erased.
    for (auto row : GoogleSpreadsheetDataApiParser::ConvertCsvToJaggedArray(text)) {
      while (!row.empty() && row.back().empty()) row.pop_back();
      rows.push_back(row);
    }
    while (!rows.empty() && rows.back().empty()) rows.erase(rows.size() - 1);
    res.set_content(nlohmann::json{{"range", sheet + "!A1:Z"}, {"majorDimension", "ROWS"}, {"values", rows}}.dump(),
                    "application/json");
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> seen_;
};

class SheetSourceTest : public ::testing::Test {
 protected:
  // The base of the values address is a parameter so that a test can point it at a broken peer
  // while tokens still come from this one. The id and secret match what the token endpoint checks.
  SheetsApiSettings ApiSettings(const std::string& valuesBase) const {
    SheetsApiSettings s;
    s.ValuesUrl = valuesBase;
    s.TokenUrl = peer.Url("/token");
    s.ClientId = "client-1";
    s.ClientSecret = "s3cret";
    // The subfolder is not created here, so a test can watch it appear with a grant and vanish
    // with ClearPermission.
    s.TokenFolder = (tokens.path() / "store").string();
    s.Timeout = std::chrono::seconds(10);
    return s;
  }

  plat::Engine engine;
  SpreadsheetPeer peer;
  test_support::TemporaryFolder tokens;
};

TEST_F(SheetSourceTest, AddressesEncodeNamesAndIds) {
  // The slash in the id becomes %2F, so it cannot add a path segment, and the ampersand becomes
  // %26, so it cannot start another query parameter.
  EXPECT_EQ(CsvExportSheetSource::GetCsvUrl("https://h/spreadsheets/d/", "Fish & Rods", "ab/c"),
            "https://h/spreadsheets/d/ab%2Fc/gviz/tq?tqx=out:csv&sheet=Fish%20%26%20Rods");
  EXPECT_EQ(CsvExportSheetSource::GetUrl("https://h/spreadsheets/d/", "id-1"), "https://h/spreadsheets/d/id-1/edit");
}

TEST_F(SheetSourceTest, ValuesRepliesBecomeRows) {
  // A reply without "values" is an empty sheet and gives zero rows, whereas malformed replies give
  // nullopt. Numbers and booleans are turned into text, and an empty last row is kept.
  const std::vector<std::pair<std::string, std::optional<SheetRows>>> cases = {
      {R"({"range":"S!A1:Z","majorDimension":"ROWS","values":[["a","b"],["c"],[]]})", SheetRows{{"a", "b"}, {"c"}, {}}},
      {R"({"range":"S!A1:Z","values":[[1,true,"x"]]})", SheetRows{{"1", "true", "x"}}},
      {R"({"range":"S!A1:Z","majorDimension":"ROWS"})", SheetRows{}},
      {R"({"values":"nope"})", std::nullopt},
      {R"({"values":["row"]})", std::nullopt},
      {"[1]", std::nullopt},
      {"not json", std::nullopt},
  };
  for (const auto& [reply, rows] : cases) {
    EXPECT_EQ(SheetsApiSheetSource::ConvertSpreadsheetToJaggedArray(reply), rows) << reply;
  }
}

TEST_F(SheetSourceTest, FailingRepliesYieldNoRows) {
  CsvExportSheetSource csv(peer.Url("/spreadsheets/d/"), std::chrono::seconds(10));
  SheetsApiSheetSource api(ApiSettings(peer.Url("/v4/spreadsheets/")));
  // The peer accepts this token, so the failures below come from the sheets. E401 is refused even
  // with the right token, so renewing it cannot help.
  api.StoreGrant("fresh", "refresh-1");
  for (const char* sheet : {"E401", "E404", "E503", "NoSuchSheet"}) {
    EXPECT_FALSE(csv.Fetch(sheet, "doc").has_value()) << sheet;
    EXPECT_FALSE(api.Fetch(sheet, "doc").has_value()) << sheet;
  }
  for (bool reset : {true, false}) {
    // The header promises 100 bytes but only the five of "#enum" arrive. What did arrive would
    // pass for CSV, so the source has to notice the short body.
    plat::test::RawPeer broken("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n#enum", reset);
    CsvExportSheetSource source(broken.Url("/spreadsheets/d/"), std::chrono::seconds(10));
    EXPECT_FALSE(source.Fetch("Enums", "doc").has_value()) << reset;
  }
  plat::test::RawPeer broken("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"values\"", true);
  // No grant is stored through this source, but its settings name the same token folder that api
  // stored into.
  SheetsApiSheetSource resetApi(ApiSettings(broken.Url("/v4/spreadsheets/")));
  EXPECT_FALSE(resetApi.Fetch("Enums", "doc").has_value());
}

TEST_F(SheetSourceTest, ATokenRefusedWithA401IsRenewedOnceAndKeptSecret) {
  SheetsApiSheetSource api(ApiSettings(peer.Url("/v4/spreadsheets/")));
  EXPECT_FALSE(api.Fetch("Enums", "doc").has_value());  // no grant yet: nothing is sent
  EXPECT_TRUE(peer.Seen().empty());

  api.StoreGrant("stale", "refresh-1");
  const auto rows = api.Fetch("Enums", "doc");
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(rows->at(1), (std::vector<std::string>{"#", "Common", "よくある"}));
  const std::vector<std::string> seen = {"values doc Enums!A1:Z Bearer stale", "token refresh_token client-1",
                                         "values doc Enums!A1:Z Bearer fresh"};
  EXPECT_EQ(peer.Seen(), seen);
  // The renewed token is kept for the next read; the store is the owner's only.
  EXPECT_TRUE(api.Fetch("Enums", "doc").has_value());
  // Three requests came before; this read adds one values request and no token request.
  EXPECT_EQ(peer.Seen().size(), 4u);
  const auto file = tokens.path() / "store" / "token.json";
  // The mask leaves the nine permission bits, which must be exactly read and write for the owner.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // A refresh token the endpoint refuses: one renewal try, then no rows.
  api.StoreGrant("stale", "revoked");
  EXPECT_FALSE(api.Fetch("Enums", "doc").has_value());
  // Two more than before: the values request with the stale token and the refused renewal. The
  // values request is not repeated after that.
  EXPECT_EQ(peer.Seen().size(), 6u);

  api.ClearPermission();
  EXPECT_FALSE(std::filesystem::exists(tokens.path() / "store"));
  EXPECT_FALSE(api.Fetch("Enums", "doc").has_value());
  EXPECT_EQ(peer.Seen().size(), 6u);
  api.ClearPermission();  // nothing to delete

  SheetsApiSettings noClient = ApiSettings(peer.Url("/v4/spreadsheets/"));
  // The stored token would be accepted by the peer, yet without a client id nothing is sent, so
  // the count stays at 6.
  noClient.ClientId.clear();
  SheetsApiSheetSource unsigned_(noClient);
  unsigned_.StoreGrant("fresh", "refresh-1");
  EXPECT_FALSE(unsigned_.Fetch("Enums", "doc").has_value());
  EXPECT_EQ(peer.Seen().size(), 6u);
}

TEST_F(SheetSourceTest, OneScriptGivesTheSameOutputsFromEverySource) {
  CsvFolderSheetSource folder(SheetFixtureFolder());
  CsvExportSheetSource csv(peer.Url("/spreadsheets/d/"), std::chrono::seconds(10));
  SheetsApiSheetSource api(ApiSettings(peer.Url("/v4/spreadsheets/")));
  api.StoreGrant("fresh", "refresh-1");
  std::vector<std::vector<std::pair<std::string, std::string>>> outputs;
  // The element type is spelled out because the three addresses have different pointer types, from
  // which no common one can be deduced.
  for (ISheetSource* source : std::initializer_list<ISheetSource*>{&folder, &csv, &api}) {
    // A new parser for each source keeps state from one run out of the next.
    GoogleSpreadsheetDataApiParser parser;
    MasterDataSettings settings;
    settings.ProjectFolder = "/project";
    settings.ApiDefOutPutPath = "Code";
    settings.MasterDataOutPutPath = "Local/MasterData";
    settings.MasterDataReadAddress = "MasterData";
    parser.Initialize(settings);
    parser.SetSheetSource(source);
    // The reference stays valid while the writer uses it, since outputs grows again only in the
    // next round, when this parser is gone.
    auto& written = outputs.emplace_back();
    parser.SetFileWriter([&](const std::string& path, const std::string& text) { written.emplace_back(path, text); });
    parser.WriteDataFile("doc", "Root");
  }
  // Without a fixed count, three empty lists would also compare equal. The folder source, which
  // involves no server, is the reference for the other two.
  ASSERT_EQ(outputs[0].size(), 10u);
  EXPECT_EQ(outputs[1], outputs[0]);
  EXPECT_EQ(outputs[2], outputs[0]);
}

}  // namespace
}  // namespace kiv
