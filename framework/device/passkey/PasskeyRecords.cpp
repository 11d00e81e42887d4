/*
 * Converts between JSON text and the passkey records. Each FromJson goes through ParseWith, which
 * parses the text and hands the object to one reader function; the readers pick fields by key with
 * small typed helpers that share one rule for missing and wrong values. Writing builds ordered
 * JSON objects and dumps them to text. The last two functions let the controller match a
 * credential to its call by challenge.
 */
#include "framework/device/passkey/PasskeyRecords.h"

#include <nlohmann/json.hpp>

#include "platform/crypto/Base64.h"

namespace kiv {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

Json ParsePasskeyObject(std::string_view text) {
  // The false argument keeps the parser from throwing: malformed text gives a discarded value
  // instead. That case and well-formed text of another kind, such as [1], then end in the same
  // exception.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw PasskeyJsonException("passkey JSON is not an object");
  return json;
}

// Folds a missing key and a JSON null into nullptr, so the typed readers need only one test for
// both. The pointer refers into the given object and must not outlive it.
const Json* PasskeyField(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

PasskeyText ReadPasskeyText(const Json& object, const char* key) {
  const Json* value = PasskeyField(object, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) throw PasskeyJsonException(std::string("passkey JSON: ") + key + " is not a text");
  return value->get<std::string>();
}

std::int32_t ReadPasskeyInt(const Json& object, const char* key) {
  const Json* value = PasskeyField(object, key);
  if (value == nullptr) return 0;
  // A number written with a fraction is refused even when its value is whole, so 1.0 throws just
  // as 1.5 does.
  if (!value->is_number_integer()) throw PasskeyJsonException(std::string("passkey JSON: ") + key + " is not a whole number");
  const auto number = value->get<std::int64_t>();
  // The range is checked at 64 bits before narrowing. 3000000000 is above 2147483647 and throws,
  // where a bare cast would turn it into -1294967296.
  if (number < INT32_MIN || number > INT32_MAX) throw PasskeyJsonException(std::string("passkey JSON: ") + key + " is out of range");
  return static_cast<std::int32_t>(number);
}

bool ReadPasskeyBool(const Json& object, const char* key) {
  const Json* value = PasskeyField(object, key);
  if (value == nullptr) return false;
  // Only JSON true and false pass; 1 or the text "true" throws.
  if (!value->is_boolean()) throw PasskeyJsonException(std::string("passkey JSON: ") + key + " is not a boolean");
  return value->get<bool>();
}

const Json& ReadPasskeyObject(const Json& object, const char* key) {
  static const Json empty = Json::object();
  const Json* value = PasskeyField(object, key);
  if (value == nullptr) return empty;
  if (!value->is_object()) throw PasskeyJsonException(std::string("passkey JSON: ") + key + " is not an object");
  return *value;
}

// Calls read once per entry, in list order. Null is forgiven for the list itself but not for an
// entry: a null entry is no object and throws.
template <class F>
void ForEachPasskeyEntry(const Json& object, const char* key, F&& read) {
  const Json* value = PasskeyField(object, key);
  if (value == nullptr) return;
  if (!value->is_array()) throw PasskeyJsonException(std::string("passkey JSON: ") + key + " is not a list");
  for (const Json& entry : *value) {
    if (!entry.is_object()) throw PasskeyJsonException(std::string("passkey JSON: an entry of ") + key + " is not an object");
    read(entry);
  }
}

// Both branches are spelled out as OrderedJson because the conditional needs one common type.
OrderedJson WritePasskeyText(const PasskeyText& text) { return text ? OrderedJson(*text) : OrderedJson(nullptr); }

// Gives the readers one exception type to the outside: errors of the JSON library are rethrown as
// PasskeyJsonException, while a PasskeyJsonException thrown by a reader passes through unchanged.
template <class T>
T ParseWith(std::string_view json, T (*read)(const Json&)) {
  try {
    return read(ParsePasskeyObject(json));
  } catch (const nlohmann::json::exception& e) {
    throw PasskeyJsonException(e.what());
  }
}

PrepareRegistrationResponse ReadRegistrationOptions(const Json& j) {
  PrepareRegistrationResponse r;
  r.challenge = ReadPasskeyText(j, "challenge");
  r.timeout = ReadPasskeyInt(j, "timeout");
  r.rp.name = ReadPasskeyText(ReadPasskeyObject(j, "rp"), "name");
  // This refers into j, or to the shared empty object when the server sent no user; in that case
  // the three texts stay null.
  const Json& user = ReadPasskeyObject(j, "user");
  r.user.name = ReadPasskeyText(user, "name");
  r.user.id = ReadPasskeyText(user, "id");
  r.user.displayName = ReadPasskeyText(user, "displayName");
  ForEachPasskeyEntry(j, "pubKeyCredParams", [&](const Json& e) {
    r.pubKeyCredParams.push_back(PubKeyCredParam{ReadPasskeyText(e, "type"), ReadPasskeyInt(e, "alg")});
  });
  // Without this object, requireResidentKey reads as false and userVerification as null.
  const Json& selection = ReadPasskeyObject(j, "authenticatorSelection");
  r.authenticatorSelection.requireResidentKey = ReadPasskeyBool(selection, "requireResidentKey");
  r.authenticatorSelection.userVerification = ReadPasskeyText(selection, "userVerification");
  ForEachPasskeyEntry(j, "excludeCredentials", [&](const Json& e) {
    r.excludeCredentials.push_back(ExcludeCredential{ReadPasskeyText(e, "type"), ReadPasskeyText(e, "id")});
  });
  return r;
}

// The controller itself uses only the challenge and the timeout of this record; the other fields
// travel on to the plug-in through PasskeySignInOptions::ToJson.
PrepareVerifyingResponse ReadVerifyingOptions(const Json& j) {
  PrepareVerifyingResponse r;
  r.challenge = ReadPasskeyText(j, "challenge");
  r.timeout = ReadPasskeyInt(j, "timeout");
  ForEachPasskeyEntry(j, "allowCredentials", [&](const Json& e) {
    r.allowCredentials.push_back(CredentialDescriptor{ReadPasskeyText(e, "type"), ReadPasskeyText(e, "id")});
  });
  r.userVerification = ReadPasskeyText(j, "userVerification");
  return r;
}

RegistrationResponse ReadRegistrationAnswer(const Json& j) {
  RegistrationResponse r;
  r.id = ReadPasskeyText(j, "id");
  r.rawId = ReadPasskeyText(j, "rawId");
  r.type = ReadPasskeyText(j, "type");
  // An answer without this object still reads without an exception, but its clientDataJSON is
  // null. PasskeyClientDataChallenge then finds no challenge, and a waiting registration treats
  // the answer as unreadable.
  const Json& response = ReadPasskeyObject(j, "response");
  r.response.attestationObject = ReadPasskeyText(response, "attestationObject");
  r.response.clientDataJSON = ReadPasskeyText(response, "clientDataJSON");
  return r;
}

// No field is required: an absent userHandle, for example, stays null here and is written back as
// null by PasskeyAuthenticationData::ToJson.
SignInResponse ReadSignInAnswer(const Json& j) {
  SignInResponse r;
  r.id = ReadPasskeyText(j, "id");
  r.rawId = ReadPasskeyText(j, "rawId");
  r.type = ReadPasskeyText(j, "type");
  const Json& response = ReadPasskeyObject(j, "response");
  r.response.clientDataJSON = ReadPasskeyText(response, "clientDataJSON");
  r.response.authenticatorData = ReadPasskeyText(response, "authenticatorData");
  r.response.signature = ReadPasskeyText(response, "signature");
  r.response.userHandle = ReadPasskeyText(response, "userHandle");
  return r;
}

// Base64url (or standard Base64) text, padded or not, as standard padded Base64.
std::string PasskeyStandardBase64(std::string_view text) {
  // Old padding is stripped before new padding is added, so both forms meet: "YWI" and "YWI=" both
  // become "YWI=". The alphabet is mapped in between, turning "a-_b" into "a+/b".
  std::string out(text);
  while (!out.empty() && out.back() == '=') out.pop_back();
  for (char& c : out) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  while (out.size() % 4 != 0) out.push_back('=');
  return out;
}

}  // namespace

PrepareRegistrationResponse PrepareRegistrationResponse::FromJson(std::string_view json) {
  return ParseWith(json, &ReadRegistrationOptions);
}

PrepareVerifyingResponse PrepareVerifyingResponse::FromJson(std::string_view json) {
  return ParseWith(json, &ReadVerifyingOptions);
}

RegistrationResponse RegistrationResponse::FromJson(std::string_view json) {
  return ParseWith(json, &ReadRegistrationAnswer);
}

SignInResponse SignInResponse::FromJson(std::string_view json) { return ParseWith(json, &ReadSignInAnswer); }

std::string PasskeySignInOptions::ToJson() const {
  const PrepareVerifyingResponse& p = prepareVerifyingResponse;
  // Created as an array from the start, so that an empty credential list is written as [] and not
  // as null.
  OrderedJson allow = OrderedJson::array();
  for (const CredentialDescriptor& d : p.allowCredentials) {
    OrderedJson entry = OrderedJson::object();
    entry["type"] = WritePasskeyText(d.type);
    entry["id"] = WritePasskeyText(d.id);
    allow.push_back(std::move(entry));
  }
  OrderedJson inner = OrderedJson::object();
  inner["challenge"] = WritePasskeyText(p.challenge);
  inner["timeout"] = p.timeout;
  inner["extensions"] = OrderedJson::object();
  inner["allowCredentials"] = std::move(allow);
  inner["userVerification"] = WritePasskeyText(p.userVerification);
  // The ordered JSON type keeps keys in the order they are assigned; the plain type used for
  // reading would sort them. Moving these lines therefore changes the text.
  OrderedJson out = OrderedJson::object();
  out["prepareVerifyingResponse"] = std::move(inner);
  out["domain"] = WritePasskeyText(domain);
  out["objectName"] = WritePasskeyText(objectName);
  // The texts must be valid UTF-8: dump throws the library's own exception otherwise, and nothing
  // here turns it into PasskeyJsonException.
  return out.dump();
}

// The texts are copied as they came, without decoding, and null stays null. A field added to the
// answer record reaches the server only if it is copied here and written in ToJson.
PasskeyRegistrationData PasskeyRegistrationData::From(const RegistrationResponse& answer) {
  PasskeyRegistrationData data;
  data.id = answer.id;
  data.rawId = answer.rawId;
  data.type = answer.type;
  data.response.clientDataJSON = answer.response.clientDataJSON;
  data.response.attestationObject = answer.response.attestationObject;
  return data;
}

std::string PasskeyRegistrationData::ToJson() const {
  // Follows the order of PasskeyRegistrationResponse, with clientDataJSON first; the plug-in's
  // answer record declares the two fields the other way round.
  OrderedJson inner = OrderedJson::object();
  inner["clientDataJSON"] = WritePasskeyText(response.clientDataJSON);
  inner["attestationObject"] = WritePasskeyText(response.attestationObject);
  OrderedJson out = OrderedJson::object();
  out["id"] = WritePasskeyText(id);
  out["rawId"] = WritePasskeyText(rawId);
  out["type"] = WritePasskeyText(type);
  out["authenticatorAttachment"] = authenticatorAttachment;
  out["response"] = std::move(inner);
  return out.dump();
}

// The assertion counterpart of PasskeyRegistrationData::From: it carries authenticatorData,
// signature and userHandle in place of the attestation object.
PasskeyAuthenticationData PasskeyAuthenticationData::From(const SignInResponse& answer) {
  PasskeyAuthenticationData data;
  data.id = answer.id;
  data.rawId = answer.rawId;
  data.type = answer.type;
  data.response.clientDataJSON = answer.response.clientDataJSON;
  data.response.authenticatorData = answer.response.authenticatorData;
  data.response.signature = answer.response.signature;
  data.response.userHandle = answer.response.userHandle;
  return data;
}

// The outer object has the same keys as a registration's; only the nested response differs.
std::string PasskeyAuthenticationData::ToJson() const {
  OrderedJson inner = OrderedJson::object();
  inner["clientDataJSON"] = WritePasskeyText(response.clientDataJSON);
  inner["authenticatorData"] = WritePasskeyText(response.authenticatorData);
  inner["signature"] = WritePasskeyText(response.signature);
  inner["userHandle"] = WritePasskeyText(response.userHandle);
  OrderedJson out = OrderedJson::object();
  out["id"] = WritePasskeyText(id);
  out["rawId"] = WritePasskeyText(rawId);
  out["type"] = WritePasskeyText(type);
  out["authenticatorAttachment"] = authenticatorAttachment;
  out["response"] = std::move(inner);
  return out.dump();
}

// Decodes the client data, parses it and returns its challenge as written there, still encoded.
// Client data decoding to {"challenge":"YWI"} gives "YWI". Null input, bad JSON and a challenge
// that is no text all give none, so the controller has one failure case to handle.
std::optional<std::string> PasskeyClientDataChallenge(const PasskeyText& clientDataJson) {
  if (!clientDataJson) return std::nullopt;
  try {
    const std::vector<std::uint8_t> bytes = plat::Base64Decode(PasskeyStandardBase64(*clientDataJson));
    const Json data = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (data.is_discarded() || !data.is_object()) return std::nullopt;
    const auto it = data.find("challenge");
    if (it == data.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Compares normalised texts and decodes nothing, so it cannot fail on odd input. "-_8" and "+/8="
// both become "+/8=" and match, while a difference in letter case does not.
bool PasskeySameChallenge(std::string_view a, std::string_view b) {
  return PasskeyStandardBase64(a) == PasskeyStandardBase64(b);
}

}  // namespace kiv
