// The cloud-drive client against a loopback OAuth and Drive server: the PKCE sign-in, the
// redirect's code and state, the token exchange, and the Drive operations with their
// failures.

#include "framework/device/drive/GoogleDriveClient.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/net/WebRequest.h"
#include "tests/peers/web/DriveTestPeer.h"

namespace kiv {
namespace {

using test::DriveFile;
using test::DriveTestPeer;

// A redirect into the app by a custom scheme, not a web address. In the sign-in URL its ":/" has
// to appear as "%3A%2F".
constexpr const char* kRedirect = "com.googleusercontent.apps.1234-abc:/oauth2redirect";

// The peer is declared first so that it outlives the engine's connections.
class GoogleDriveClientTest : public testing::Test {
 protected:
  void SetUp() override {
    // Files go into a folder of their own, so TearDown can remove the whole tree without touching
    // other data of the application.
    dir_ = std::filesystem::path(plat::Application::persistentDataPath()) / "drive-client-test";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  template <class T>
  T Run(plat::Task<T> task) {
    // Steps the engine until the task has ended and returns its result, so the tests can be
    // written as if the calls were synchronous.
    return engine_.RunUntilComplete(task, 200);
  }

  // What the browser is sent to after consent on the peer's page.
  std::string Consent(const std::string& authUrl) {
    // The peer's page answers with the redirect address as its body, so the text returned here is
    // what the app would be opened with.
    auto page = plat::WebRequest::Get(authUrl);
    page->SendWebRequest();
    // EXPECT and not ASSERT, because a gtest ASSERT can only be used in a function that returns
    // void.
    EXPECT_TRUE(engine_.RunUntil([&] { return page->isDone(); }, 200));
    EXPECT_EQ(page->result(), plat::WebRequestResult::Success) << page->error();
    return page->text();
  }

  // Signs the client in through the peer.
  void SignIn(GoogleDriveClient& client) {
    // The order is fixed: GetAuthUrl makes the verifier and the state, ExtractCodeFromUrl compares
    // the state, and ExchangeCodeForToken sends the verifier. Another GetAuthUrl in between would
    // make the code useless.
    const std::string redirect = Consent(client.GetAuthUrl(kRedirect, GoogleDriveClient::DriveFileScope));
    const std::optional<std::string> code = client.ExtractCodeFromUrl(redirect);
    // A failed ASSERT leaves only this helper; the calling test goes on without a token and then
    // fails at its own checks.
    ASSERT_TRUE(code.has_value()) << redirect;
    const DriveResult result = Run(client.ExchangeCodeForToken(*code, kRedirect));
    ASSERT_TRUE(result.success) << result.message;
  }

  std::string WriteLocal(const std::string& name, const std::string& content) {
    const std::string path = (dir_ / name).string();
    // Binary mode keeps line ends and zero bytes as given. The temporary stream closes at the end
    // of this statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  DriveTestPeer peer_;
  plat::Engine engine_;
  // The endpoints are read from the peer while the client is constructed, so the peer must already
  // exist; the order of these members is part of the setup.
  GoogleDriveClient client_{"1234-abc.apps.googleusercontent.com", peer_.EndpointsAs<GoogleDriveEndpoints>()};
  std::filesystem::path dir_;
};

// --- sign-in ---------------------------------------------------------------------------------------

TEST(GoogleDrivePkce, ChallengeMatchesThePublishedExampleAndEachSignInGetsAFreshPair) {
  // RFC 7636, Appendix B.
  EXPECT_EQ(GoogleDriveClient::CodeChallengeOf("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");

  GoogleDriveClient client("id.apps.googleusercontent.com");
  const std::string first = client.GetAuthUrl(kRedirect, GoogleDriveClient::DriveFileScope);
  const std::string verifier = client.codeVerifier();
  const std::string state = client.state();
  // The longest verifier that PKCE permits.
  EXPECT_EQ(verifier.size(), 128u);
  EXPECT_EQ(verifier.find_first_not_of(GoogleDriveClient::VerifierAlphabet), std::string::npos);
  // A SHA-256 hash has 32 bytes, or 256 bits. At 6 bits a character that takes 43 characters, and
  // the "=" that would fill up to 44 is left off.
  EXPECT_EQ(client.codeChallenge().size(), 43u);
  // These three characters have a meaning of their own in a query, so the URL form of base64
  // without padding is required.
  EXPECT_EQ(client.codeChallenge().find_first_of("=+/"), std::string::npos);
  EXPECT_EQ(client.codeChallenge(), GoogleDriveClient::CodeChallengeOf(verifier));

  // A second call on the same client replaces verifier, challenge and state together. Reusing any
  // of them would let an older redirect or code pass.
  const std::string second = client.GetAuthUrl(kRedirect, GoogleDriveClient::DriveFileScope);
  EXPECT_NE(client.codeVerifier(), verifier);
  EXPECT_NE(client.state(), state);
  EXPECT_NE(first, second);
  // The whole URL is compared, so the order of parameters counts too. Redirect and scope are
  // percent-encoded, while the challenge goes in as it is because its alphabet needs no encoding.
  EXPECT_EQ(second,
            "https://accounts.google.com/o/oauth2/v2/auth?client_id=id.apps.googleusercontent.com"
            "&redirect_uri=com.googleusercontent.apps.1234-abc%3A%2Foauth2redirect"
            "&response_type=code&scope=https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fdrive.file"
            "&code_challenge=" +
                client.codeChallenge() +
                "&code_challenge_method=S256&access_type=offline&prompt=consent&state=" + client.state());
}

TEST(GoogleDriveRedirect, CodeIsReadOnlyFromARedirectOfTheCurrentSignIn) {
  plat::Engine engine;  // the log
  GoogleDriveClient client("id");
  // The state is present but empty. It must be refused before GetAuthUrl has run, so a state that
  // was never set cannot count as a match.
  const std::string before = std::string(kRedirect) + "?code=early&state=";
  EXPECT_EQ(client.ExtractCodeFromUrl(before), std::nullopt) << "no sign-in runs yet";

  (void)client.GetAuthUrl(kRedirect, GoogleDriveClient::DriveFileScope);
  const std::string s = "state=" + client.state();
  struct Case {
    std::string query;
    std::optional<std::string> code;
  };
  // The state must match in each row that yields a code. Values are decoded ("ab%2Fc" gives
  // "ab/c"), the first of two equal keys wins, and keys are compared with their case. An empty
  // code comes back as an empty text, not as null, so callers must tell the two apart. A pair with
  // a second "=" is dropped, which leaves "code=a=b" without a code.
  const std::vector<Case> cases = {
      {"code=ab%2Fc&scope=x&" + s, "ab/c"},
      {s + "&scope=x&code=1&code=2", "1"},
      {"code=&" + s, ""},
      {"code=a=b&" + s, std::nullopt},
      {"error=access_denied&" + s, std::nullopt},
      {"Code=1&" + s, std::nullopt},
      {"code=1", std::nullopt},                      // no state
      {"code=1&state=someone-elses", std::nullopt},  // another sign-in's state
  };
  for (const Case& c : cases) {
    EXPECT_EQ(client.ExtractCodeFromUrl(std::string(kRedirect) + "?" + c.query), c.code) << c.query;
  }
  // This static helper only reads the state and compares it with nothing; the comparison is made
  // in ExtractCodeFromUrl.
  EXPECT_EQ(GoogleDriveClient::ExtractStateFromUrl(std::string(kRedirect) + "?code=1&" + s), client.state());

  // The sink is created only now, so the count below covers the one call that follows and none of
  // the refused redirects above.
  plat::MemoryLogSink log;
  EXPECT_EQ(client.ExtractCodeFromUrl("not a uri ?code=1&" + s), std::nullopt);
  ASSERT_EQ(log.OfType(plat::LogType::Error).size(), 1u);
  // Finding the prefix at position 0 is a starts-with test; the rest of the message is the
  // parser's own text and is left open.
  EXPECT_EQ(log.OfType(plat::LogType::Error)[0].condition.rfind("Failed to parse callback URL: ", 0), 0u);
}

TEST_F(GoogleDriveClientTest, SignInExchangesTheCodeWithFiveFieldsAndStoresTheToken) {
  EXPECT_FALSE(client_.IsAuthenticated());
  SignIn(client_);
  EXPECT_TRUE(client_.IsAuthenticated());

  const auto token = peer_.TokenRequests();
  ASSERT_EQ(token.size(), 1u);
  EXPECT_EQ(token[0].headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
  EXPECT_EQ(token[0].body.substr(0, 5), "code=");
  EXPECT_NE(token[0].body.find("&client_id=1234-abc.apps.googleusercontent.com&redirect_uri="), std::string::npos);
  // The verifier sent must be the one whose challenge went into the sign-in URL, as the server
  // hashes it and compares the two.
  EXPECT_NE(token[0].body.find("&grant_type=authorization_code&code_verifier=" + client_.codeVerifier()),
            std::string::npos);
  // The five are code, client_id, redirect_uri, grant_type and code_verifier. There is no client
  // secret; the verifier is what proves that the same client began the sign-in.
  EXPECT_EQ(token[0].params.size(), 5u);
  EXPECT_EQ(token[0].params.count("client_secret"), 0u);

  // The token is sent with every Drive request.
  const DriveListResult list = Run(client_.GetFilesInFolder("root"));
  EXPECT_TRUE(list.success) << list.message;
}

TEST_F(GoogleDriveClientTest, OnlyTheLatestSignInsCodeCanBeExchanged) {
  const std::string firstRedirect = Consent(client_.GetAuthUrl(kRedirect, GoogleDriveClient::DriveFileScope));
  // The code is cut out by hand, since the client itself refuses this redirect. The text starts 5
  // characters after the start of "code=" and runs to the first "&": in "x?code=ab&s" the
  // positions are 2 and 9, so the length is 9 - 2 - 5 = 2, giving "ab". It is still encoded at
  // that point, hence FormDecode.
  const std::string firstCode = GoogleDriveClient::FormDecode(firstRedirect.substr(firstRedirect.find("code=") + 5,
                                                                                   firstRedirect.find('&') -
                                                                                       firstRedirect.find("code=") - 5));
  (void)client_.GetAuthUrl(kRedirect, GoogleDriveClient::DriveFileScope);
  EXPECT_EQ(client_.ExtractCodeFromUrl(firstRedirect), std::nullopt) << "the first sign-in's redirect is refused";

  // Even a code handed over directly fails: its verifier is gone.
  const DriveResult result = Run(client_.ExchangeCodeForToken(firstCode, kRedirect));
  EXPECT_FALSE(result.success);
  // The peer answers 400 because the second sign-in's verifier does not hash to the challenge that
  // the first code was issued for.
  EXPECT_NE(result.message.find("400"), std::string::npos) << result.message;
  EXPECT_FALSE(client_.IsAuthenticated());
}

TEST_F(GoogleDriveClientTest, UnreadableTokenReplyIsAParseErrorAndKeepsNoToken) {
  // The reply is valid JSON, but the token is a number where a text is needed, so this covers a
  // wrong type and not broken syntax.
  peer_.SetTokenReply(R"({"access_token": 42})");
  const std::string redirect = Consent(client_.GetAuthUrl(kRedirect, GoogleDriveClient::DriveFileScope));
  const DriveResult result = Run(client_.ExchangeCodeForToken(*client_.ExtractCodeFromUrl(redirect), kRedirect));
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.message.rfind("Parse error: ", 0), 0u) << result.message;
  EXPECT_FALSE(client_.IsAuthenticated());
}

// --- Drive -----------------------------------------------------------------------------------------

TEST_F(GoogleDriveClientTest, WithoutATokenNothingIsSentExceptADelete) {
  // The file really exists, so the upload calls below cannot end with "File not found" and hide
  // the missing token.
  const std::string path = WriteLocal("a.txt", "x");
  EXPECT_EQ(Run(client_.CreateFolder("f")).message, "Not authenticated");
  EXPECT_EQ(Run(client_.SearchFolderByName("f")).message, "Not authenticated");
  EXPECT_EQ(Run(client_.SearchFileByName("f")).message, "Not authenticated");
  EXPECT_EQ(Run(client_.SearchFileByNameInFolder("f", "d")).message, "Not authenticated");
  EXPECT_EQ(Run(client_.GetFilesInFolder("d")).message, "Not authenticated");
  EXPECT_EQ(Run(client_.UploadFile(path, "a.txt")).message, "Not authenticated");
  EXPECT_EQ(Run(client_.UploadFileToFolder(path, "a.txt", "d")).message, "Not authenticated");
  EXPECT_EQ(Run(client_.UpdateFile("id", path, "a.txt")).message, "Not authenticated");
  const DriveTextResult text = Run(client_.ReadFileAsText("id"));
  EXPECT_FALSE(text.success);
  EXPECT_EQ(text.message, "Not authenticated");
  // Each call above must give up before sending anything, not merely report the server's refusal.
  EXPECT_TRUE(peer_.DriveRequests().empty());

  // DeleteFile does not check for a token first. It sends the request and turns the server's 401
  // into its message, which is why exactly one request is seen.
  const DriveResult removed = Run(client_.DeleteFile("id"));
  EXPECT_FALSE(removed.success);
  EXPECT_EQ(removed.message, "Delete failed: HTTP/1.1 401 Unauthorized (401)");
  ASSERT_EQ(peer_.DriveRequests().size(), 1u);
  // The header is sent even when there is no token to put in it, so only its beginning is
  // compared.
  EXPECT_EQ(peer_.DriveRequests()[0].headers.find("Authorization")->second.rfind("Bearer", 0), 0u);
}

TEST_F(GoogleDriveClientTest, BackupRoundTripFindsCreatesUpdatesInPlaceAndReadsBack) {
  SignIn(client_);
  const DriveFolderResult folder = Run(client_.CreateFolder("Nerolu Backup"));
  ASSERT_TRUE(folder.success) << folder.message;
  EXPECT_EQ(folder.message, "Folder created successfully");
  EXPECT_EQ(peer_.DriveRequests().back().body,
            R"({"name": "Nerolu Backup", "mimeType": "application/vnd.google-apps.folder"})");

  const DriveListResult found = Run(client_.SearchFolderByName("Nerolu Backup"));
  ASSERT_TRUE(found.success) << found.message;
  ASSERT_EQ(found.files.files.size(), 1u);
  EXPECT_EQ(found.files.files[0].id, folder.folderId);
  // Copied at once, because back() moves on to a new entry with the next Drive request.
  const std::string rawQuery = peer_.DriveRequests().back().rawQuery;
  // Decoded, the query begins name='Nerolu Backup' and mimeType=, where %3D is the equals sign,
  // %27 the quote and "+" a blank.
  EXPECT_EQ(rawQuery.rfind("q=name%3D%27Nerolu+Backup%27+and+mimeType%3D", 0), 0u) << rawQuery;
  // The field list is sent with its brackets and commas unencoded.
  EXPECT_NE(rawQuery.find("&fields=files(id,name,mimeType,createdTime,modifiedTime)"), std::string::npos);

  const std::string name = "DO_NOT_DELETE_wallet_recovery_0xabc.txt";
  const DriveResult created = Run(client_.UploadFileToFolder(WriteLocal(name, "first phrase"), name, folder.folderId));
  ASSERT_TRUE(created.success) << created.message;
  // The reply is a fixed text without the new file's id, so the id has to be found by listing the
  // folder.
  EXPECT_EQ(created.message, "File uploaded successfully to folder");

  const DriveListResult inFolder = Run(client_.GetFilesInFolder(folder.folderId));
  ASSERT_TRUE(inFolder.success);
  ASSERT_EQ(inFolder.files.files.size(), 1u);
  const std::string fileId = inFolder.files.files[0].id;
  EXPECT_EQ(inFolder.files.files[0].name, name);

  // WriteLocal uses the same name, so it replaces the local file's content before the update reads
  // it.
  const DriveResult updated = Run(client_.UpdateFile(fileId, WriteLocal(name, "second phrase"), name));
  ASSERT_TRUE(updated.success) << updated.message;
  EXPECT_EQ(updated.message, "File updated successfully");
  EXPECT_EQ(peer_.DriveRequests().back().method, "PATCH");

  const DriveListResult byName = Run(client_.SearchFileByNameInFolder(name, folder.folderId));
  // One match and the same id show that the update changed the existing file. Drive allows several
  // files of one name in a folder, so a second upload would have shown up here as two.
  ASSERT_EQ(byName.files.files.size(), 1u);
  EXPECT_EQ(byName.files.files[0].id, fileId) << "updated in place";
  const DriveTextResult text = Run(client_.ReadFileAsText(fileId));
  ASSERT_TRUE(text.success) << text.message;
  EXPECT_EQ(text.text, "second phrase");
  EXPECT_EQ(text.message, "Success");

  EXPECT_EQ(Run(client_.DeleteFile(fileId)).message, "File deleted successfully");
  // This search is not limited to the folder, so it also shows that the file was not just moved
  // out of it.
  EXPECT_TRUE(Run(client_.SearchFileByName(name)).files.files.empty());
}

TEST_F(GoogleDriveClientTest, UploadBodyIsByteExactMultipartAndThePlainUploadAnswersTheReply) {
  SignIn(client_);
  // The length is given because the text has a zero byte inside: 8 letters and blanks, 2 for the
  // line end, 1 zero byte and 6 more letters make 17. Without it the string would end at the zero,
  // after 10 bytes.
  const std::string content = std::string("line one\r\n\0binary", 17);
  const DriveResult result = Run(client_.UploadFile(WriteLocal("notes.TXT", content), "notes.TXT"));
  ASSERT_TRUE(result.success) << result.message;
  EXPECT_NE(result.message.find(R"("kind":"drive#file")"), std::string::npos) << "the server's reply is the message";

  const test::DriveSeen seen = peer_.DriveRequests().back();
  const std::string type = seen.headers.find("Content-Type")->second;
  const std::string prefix = "multipart/related; boundary=----";
  ASSERT_EQ(type.rfind(prefix, 0), 0u) << type;
  // Taking 4 off the prefix length keeps the four dashes, which belong to the boundary itself.
  // Each delimiter in the body adds two more, so six dashes appear there.
  const std::string boundary = type.substr(prefix.size() - 4);
  // The body is compared byte for byte: a blank line after each part's headers, a line break
  // before each delimiter, and a closing delimiter that ends in "--" with nothing after it. The
  // second part's type comes from the name, so ".TXT" has to give text/plain.
  EXPECT_EQ(seen.body, "--" + boundary + "\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n" +
                           R"({"name": "notes.TXT"})" + "\r\n--" + boundary +
                           "\r\nContent-Type: text/plain\r\n\r\n" + content + "\r\n--" + boundary + "--");
  EXPECT_EQ(peer_.Files().back().content, content);

  // An independent reader: Python's email package parses the same bytes.
  const std::string message = (dir_ / "upload.eml").string();
  // The body alone has no headers. Writing the Content-Type and an empty line in front makes it a
  // complete message that a mail parser can split by the boundary.
  std::ofstream(message, std::ios::binary) << "Content-Type: " << type << "\r\nMIME-Version: 1.0\r\n\r\n" << seen.body;
  const std::string script =
      "import email,json,sys\n"
      "m=email.message_from_binary_file(open(sys.argv[1],'rb'))\n"
      "p=m.get_payload()\n"
      "assert m.is_multipart() and len(p)==2 and not m.defects, m.defects\n"
      "assert json.loads(p[0].get_payload())=={'name':'notes.TXT'}\n"
      "assert p[0].get_content_type()=='application/json' and p[1].get_content_type()=='text/plain'\n"
      // A text part's line ends are the reader's own; the bytes were compared above.
      "assert p[1].get_payload(decode=True).replace(b'\\r\\n',b'\\n')==b'line one\\n\\0binary'\n";
  const std::string scriptPath = (dir_ / "check.py").string();
  std::ofstream(scriptPath) << script;
  // A failed assert makes the script exit with a value other than 0. The test needs python3 on the
  // machine.
  EXPECT_EQ(std::system(("python3 " + scriptPath + " " + message).c_str()), 0);
}

TEST(GoogleDriveFormats, MediaTypesByExtensionWithoutCase) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.txt", "text/plain"},  {"a.TXT", "text/plain"},         {"b.json", "application/json"},
      {"c.PNG", "image/png"},   {"d.jpg", "image/jpeg"},         {"e.jpeg", "image/jpeg"},
      {"f.pdf", "application/pdf"}, {"g.bin", "application/octet-stream"}, {"noext", "application/octet-stream"},
  };
  // Only the extension counts, in either case; an unknown extension and a name without one both
  // fall back to application/octet-stream.
  for (const auto& [name, type] : cases) EXPECT_EQ(GoogleDriveClient::GetMimeType(name), type) << name;
}

TEST_F(GoogleDriveClientTest, QuotesAndBackslashesInANameStayInsideTheQueryValue) {
  SignIn(client_);
  // In a Drive query the name stands between single quotes, so an unescaped quote would end the
  // value after "it", and a lone backslash would be read as the start of an escape.
  peer_.AddFile(DriveFile{"f1", "it's mine", "text/plain", {}, "1"});
  // A name without special characters that neither search may return, so a query that matched
  // everything would be noticed.
  peer_.AddFile(DriveFile{"f2", "other", "text/plain", {}, "2"});
  peer_.AddFile(DriveFile{"f3", R"(back\slash)", "text/plain", {}, "3"});
  struct Case {
    std::string name;
    std::vector<std::string> ids;
  };
  const std::vector<Case> cases = {
      {"it's mine", {"f1"}},
      {R"(back\slash)", {"f3"}},
  };
  for (const Case& c : cases) {
    const DriveListResult r = Run(client_.SearchFileByName(c.name));
    ASSERT_TRUE(r.success) << c.name << ": " << r.message;
    std::vector<std::string> ids;
    for (const FileInfo& f : r.files.files) ids.push_back(f.id);
    EXPECT_EQ(ids, c.ids) << c.name;
  }
}

TEST_F(GoogleDriveClientTest, FailuresReportTheirTexts) {
  SignIn(client_);
  // Each FailNext scripts the reply to one request, so the calls below are paired with the line
  // above them and must keep that order.
  peer_.FailNext(500, "{}");
  EXPECT_EQ(Run(client_.SearchFileByName("a")).message, "HTTP/1.1 500 Internal Server Error");
  // The status is a success but the body cannot be read, so the message comes from the parser and
  // not from the HTTP status line.
  peer_.FailNext(200, "not json");
  EXPECT_EQ(Run(client_.GetFilesInFolder("d")).message.rfind("Parse error: ", 0), 0u);
  peer_.FailNext(200, "{\"id\": 7}");
  EXPECT_EQ(Run(client_.CreateFolder("d")).message.rfind("Parse error: ", 0), 0u);
  peer_.FailNext(404, "{}");
  EXPECT_EQ(Run(client_.ReadFileAsText("missing")).message, "HTTP/1.1 404 Not Found");
  // A deletion answers with no content, so an empty body must not be treated as a parse error.
  peer_.FailNext(204, "");
  EXPECT_TRUE(Run(client_.DeleteFile("whatever")).success);
  // DeleteFile adds its own prefix and the number in brackets, while the other calls above report
  // the bare status line.
  peer_.FailNext(403, "{}");
  EXPECT_EQ(Run(client_.DeleteFile("f")).message, "Delete failed: HTTP/1.1 403 Forbidden (403)");

  const std::string missing = (dir_ / "absent.txt").string();
  // The local file is looked for before the upload, and the message ends with the full path that
  // was tried.
  EXPECT_EQ(Run(client_.UploadFileToFolder(missing, "absent.txt", "d")).message, "File not found: " + missing);

  // The bytes 0xff and 0xfe cannot occur in UTF-8, so the download succeeds and only the decoding
  // fails. The caller gets an error instead of a damaged text, which matters when the content is a
  // recovery phrase.
  peer_.AddFile(DriveFile{"bad", "bad.txt", "text/plain", {}, "\xff\xfe phrase"});
  const DriveTextResult bad = Run(client_.ReadFileAsText("bad"));
  EXPECT_FALSE(bad.success);
  EXPECT_EQ(bad.message.rfind("Failed to decode text: ", 0), 0u);
  EXPECT_TRUE(client_.IsAuthenticated()) << "no failure clears the token";
}

}  // namespace
}  // namespace kiv
