/*
 * Makes and checks a player's second factors: time-based codes from a Base32 secret, and WebAuthn
 * credentials that arrive as JSON. Small Base32, Base64, CBOR and hash helpers come first, and the
 * public functions are built on them. A registration is taken apart into client data and
 * attestation object, then authenticator data, then the COSE key, and yields a PasskeyRecord. An
 * assertion is checked against such records and moves the matching one's sign count. Nothing is
 * remembered between calls, so the caller keeps the secrets, challenges and passkeys and passes
 * them in again.
 */
#include "tests/peers/gameserver/SecondFactors.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <qrencode.h>
#include <spng.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace kiv::test::gameserver {

namespace {

// The position of a letter is its 5-bit value, so encoder and decoder must share this one table.
constexpr char kPeerBase32Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// Collects 5 bits a letter and emits a byte whenever 8 are there: "MY" is 12 and 24, so the buffer
// holds 408 in 10 bits, and 408 >> 2 gives 102, the letter 'f'. The 2 bits left at the end are
// dropped. Lower-case letters and spaces throw, and the first '=' ends the text.
std::vector<std::uint8_t> PeerBase32Decode(const std::string& text) {
  std::vector<std::uint8_t> out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char ch : text) {
    if (ch == '=') break;
    // The length of 32 keeps the array's closing NUL out of the search, so a NUL in the text is
    // refused like other foreign characters.
    const char* at = std::char_traits<char>::find(kPeerBase32Alphabet, 32, ch);
    if (at == nullptr) throw std::invalid_argument("not Base32");
    // Old bits run off the top of the 32-bit buffer; that loses nothing, as at most 7 bits still
    // wait here.
    buffer = buffer << 5 | static_cast<std::uint32_t>(at - kPeerBase32Alphabet);
    bits += 5;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(buffer >> bits));
    }
  }
  return out;
}

// The reverse of PeerBase32Decode, without '=' padding: the byte 102 gives 102 >> 3 = 12, 'M', and
// leaves 3 bits for the last step.
std::string PeerBase32Encode(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (std::uint8_t b : bytes) {
    buffer = buffer << 8 | b;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      out.push_back(kPeerBase32Alphabet[(buffer >> bits) & 31]);
    }
  }
  // The leftover bits are filled up with zeros on the right to make one last letter: for the byte
  // 102, (102 << 2) & 31 = 24, 'Y'.
  if (bits > 0) out.push_back(kPeerBase32Alphabet[(buffer << (5 - bits)) & 31]);
  return out;
}

// Throws when the generator fails, so a secret or challenge is never made from the zeros the
// vector starts with.
std::vector<std::uint8_t> PeerRandomBytes(std::size_t count) {
  std::vector<std::uint8_t> out(count);
  if (RAND_bytes(out.data(), static_cast<int>(count)) != 1) throw std::runtime_error("no random bytes");
  return out;
}

std::string PeerBase64(const std::vector<std::uint8_t>& bytes) {
  // EVP_EncodeBlock also writes a closing NUL, hence the extra byte: 32 input bytes need 44
  // characters and a buffer of 45. The resize below cuts the NUL off again.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// base64url (or plain Base64), padding optional; nothing for text that is not.
std::optional<std::vector<std::uint8_t>> PeerBase64UrlDecode(std::string text) {
  // Both alphabets are mapped to the plain one, because EVP_DecodeBlock knows '+' and '/' but not
  // '-' and '_'.
  for (char& c : text) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  while (!text.empty() && text.back() == '=') text.pop_back();
  // EVP_DecodeBlock wants whole groups of four, so the padding is rebuilt from the length: "TQ"
  // needs 2. A remainder of 1 would need 3, which no Base64 text has, as one letter holds less
  // than a byte.
  const std::size_t pad = (4 - text.size() % 4) % 4;
  if (pad == 3) return std::nullopt;
  text.append(pad, '=');
  std::vector<std::uint8_t> out(text.size() / 4 * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "TQ==" returns 3, and taking off the 2 pads
  // leaves the single byte 'M'.
  out.resize(static_cast<std::size_t>(n) - pad);
  return out;
}

std::vector<std::uint8_t> PeerSha256(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> out(SHA256_DIGEST_LENGTH);
  SHA256(data, size, out.data());
  return out;
}

// Just enough CBOR for attestation objects and COSE keys: integers, byte and text strings,
// arrays and maps (definite lengths).
struct PeerCbor {
  enum class Kind { Int, Bytes, Text, Array, Map, Other };
  // The kind tells which of the fields below is filled; the others keep their defaults. Text
  // shares `bytes` with byte strings, so a reader that cares about the difference must look at the
  // kind.
  Kind kind = Kind::Other;
  std::int64_t value = 0;
  std::vector<std::uint8_t> bytes;
  std::vector<PeerCbor> items;                             // arrays
  std::vector<PeerCbor> keys, values;                      // maps, entry by entry

  // Looks a map entry up by integer label, the form COSE keys use. An item that is no map has no
  // keys and gives null. The pointer leads into this item and lasts as long as it stays unchanged.
  [[nodiscard]] const PeerCbor* At(std::int64_t key) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i].kind == Kind::Int && keys[i].value == key) return &values[i];
    return nullptr;
  }
  [[nodiscard]] const PeerCbor* At(const std::string& key) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i].kind == Kind::Text && std::string(keys[i].bytes.begin(), keys[i].bytes.end()) == key) return &values[i];
    return nullptr;
  }
};

// Walks a borrowed buffer from front to back, so the bytes must outlive the reader. Faults in the
// data are thrown as std::runtime_error, which the two public passkey checks turn into a refusal.
class PeerCborReader {
 public:
  PeerCborReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  [[nodiscard]] std::size_t offset() const noexcept { return at_; }

  // Reads one item with all it contains. The head byte holds the major type in its top 3 bits and
  // a length code in the low 5: 0x58 is major 2 with code 24, so the next byte gives the length of
  // a byte string.
  PeerCbor Read(int depth = 0) {
    // The outermost item has depth 0, so the ninth level inside it throws; this bounds the
    // recursion whatever the input nests.
    if (depth > 8) throw std::runtime_error("CBOR too deep");
    const std::uint8_t head = Byte();
    const int major = head >> 5;
    const std::uint64_t arg = Argument(head & 31);
    PeerCbor item;
    switch (major) {
      case 0:
        item.kind = PeerCbor::Kind::Int;
        item.value = static_cast<std::int64_t>(arg);
        break;
      case 1:
        item.kind = PeerCbor::Kind::Int;
        // CBOR stores a negative number n as -1 - n: the byte 0x26 is major 1 with argument 6,
        // which reads as -7, the label of ES256.
        item.value = -1 - static_cast<std::int64_t>(arg);
        break;
      case 2:
      case 3:
        item.kind = major == 2 ? PeerCbor::Kind::Bytes : PeerCbor::Kind::Text;
        // Compared with the bytes left rather than by adding to at_, since a 64-bit length could
        // wrap the sum. Byte keeps at_ at or below size_, so the difference cannot wrap either.
        if (arg > size_ - at_) throw std::runtime_error("CBOR string overruns");
        item.bytes.assign(data_ + at_, data_ + at_ + arg);
        at_ += arg;
        break;
      case 4:
        item.kind = PeerCbor::Kind::Array;
        // A huge count reserves nothing up front; each element takes at least one byte, so Byte
        // throws once the data runs out.
        for (std::uint64_t i = 0; i < arg; ++i) item.items.push_back(Read(depth + 1));
        break;
      case 5:
        item.kind = PeerCbor::Kind::Map;
        for (std::uint64_t i = 0; i < arg; ++i) {
          // The key comes before its value in the data, and both are pushed in each round so that
          // keys[i] and values[i] belong together, as At expects.
          item.keys.push_back(Read(depth + 1));
          item.values.push_back(Read(depth + 1));
        }
        break;
      default:
        break;  // simple values: kept as Other
    }
    return item;
  }

 private:
  std::uint8_t Byte() {
    if (at_ >= size_) throw std::runtime_error("CBOR ends early");
    return data_[at_++];
  }
  // Codes below 24 are the value itself; 24 to 27 announce 1, 2, 4 or 8 big-endian bytes. The rest
  // throw, among them 31, which marks an indefinite length.
  std::uint64_t Argument(int info) {
    if (info < 24) return static_cast<std::uint64_t>(info);
    int count = info == 24 ? 1 : info == 25 ? 2 : info == 26 ? 4 : info == 27 ? 8 : -1;
    if (count < 0) throw std::runtime_error("CBOR length not supported");
    std::uint64_t v = 0;
    while (count-- > 0) v = v << 8 | Byte();
    return v;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The parts of authenticator data the checks read.
struct PeerAuthData {
  // The SHA-256 of the relying party id, 32 bytes. The credential id and COSE key below stay empty
  // unless attested data was asked for.
  std::vector<std::uint8_t> rpIdHash;
  std::uint8_t flags = 0;
  std::uint32_t signCount = 0;
  std::vector<std::uint8_t> credentialId;
  PeerCbor coseKey;
};

constexpr std::uint8_t kFlagUserPresent = 0x01;
constexpr std::uint8_t kFlagAttested = 0x40;

// The fixed head is 37 bytes: 32 of hash, 1 of flags, 4 of big-endian count. With `attested` there
// follow a 16-byte model id, a 2-byte id length, the credential id and the COSE key. Short input
// gives nothing, but a broken key throws from the CBOR reader, so callers need their catch.
std::optional<PeerAuthData> PeerReadAuthData(const std::vector<std::uint8_t>& raw, bool attested) {
  if (raw.size() < 37) return std::nullopt;
  PeerAuthData out;
  out.rpIdHash.assign(raw.begin(), raw.begin() + 32);
  out.flags = raw[32];
  out.signCount = std::uint32_t{raw[33]} << 24 | std::uint32_t{raw[34]} << 16 | std::uint32_t{raw[35]} << 8 | raw[36];
  if (!attested) return out;
  if ((out.flags & kFlagAttested) == 0 || raw.size() < 37 + 18) return std::nullopt;
  // The length sits at 37 + 16 = 53. For a 16-byte id, raw[53] is 0 and raw[54] is 16, so the key
  // starts at 55 + 16 = 71; the next check asks for at least one byte there.
  const std::size_t idLength = std::size_t{raw[53]} << 8 | raw[54];
  if (raw.size() < 55 + idLength + 1) return std::nullopt;
  out.credentialId.assign(raw.begin() + 55, raw.begin() + 55 + static_cast<std::ptrdiff_t>(idLength));
  PeerCborReader reader(raw.data() + 55 + idLength, raw.size() - 55 - idLength);
  out.coseKey = reader.Read();
  return out;
}

// The client data of a ceremony: its type, the challenge issued and the server's origin.
bool PeerClientDataMatches(const std::vector<std::uint8_t>& raw, const char* type, const std::string& challenge) {
  // Parsing with exceptions off gives a discarded value for bad JSON, which the object test then
  // refuses.
  const nlohmann::json data = nlohmann::json::parse(raw.begin(), raw.end(), nullptr, false);
  if (!data.is_object()) return false;
  // A missing member and one that is no string both read as empty text, so the comparisons below
  // fail without a case of their own.
  const auto text = [&](const char* key) {
    return data.contains(key) && data[key].is_string() ? data[key].get<std::string>() : std::string();
  };
  // An empty issued challenge is refused outright; otherwise it would equal the empty text that an
  // absent member gives. The challenge is compared as base64url text, so the caller passes it just
  // as it was issued.
  return text("type") == type && !challenge.empty() && text("challenge") == challenge &&
         text("origin") == std::string("https://") + kWebAuthnRpId;
}

// Gives nothing alike for a missing member, one that is no string and one that does not decode, so
// callers need a single test.
std::optional<std::vector<std::uint8_t>> PeerField(const nlohmann::json& object, const char* key) {
  if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return std::nullopt;
  return PeerBase64UrlDecode(object[key].get<std::string>());
}

bool PeerVerifyEs256(const PasskeyRecord& key, const std::vector<std::uint8_t>& message,
                     const std::vector<std::uint8_t>& signature) {
  // The uncompressed form of an EC point: the byte 0x04, then x and y. With the 32-byte
  // coordinates that registration insists on it is 65 bytes long.
  std::vector<std::uint8_t> point = {0x04};
  point.insert(point.end(), key.x.begin(), key.x.end());
  point.insert(point.end(), key.y.begin(), key.y.end());
  std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> build(OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
  OSSL_PARAM_BLD_push_utf8_string(build.get(), OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0);
  // The builder keeps a pointer to the octets until OSSL_PARAM_BLD_to_param copies them, so
  // `point` must live until then.
  OSSL_PARAM_BLD_push_octet_string(build.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size());
  std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(build.get()), &OSSL_PARAM_free);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr),
                                                                   &EVP_PKEY_CTX_free);
  EVP_PKEY* raw = nullptr;
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
      EVP_PKEY_fromdata(ctx.get(), &raw, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
    return false;
  // From here the key has an owner; the returns above come before there is one to free.
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(raw, &EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // EVP_DigestVerify hashes the message itself, so it gets the plain bytes, and expects the
  // signature in DER form. It may return a negative number for a malformed signature, so the
  // result is compared with 1 and not taken as a truth value.
  return EVP_DigestVerifyInit(md.get(), nullptr, EVP_sha256(), nullptr, pkey.get()) == 1 &&
         EVP_DigestVerify(md.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

std::vector<std::uint8_t> PeerRpIdHash() {
  const std::string rpId = kWebAuthnRpId;
  return PeerSha256(reinterpret_cast<const std::uint8_t*>(rpId.data()), rpId.size());
}

}  // namespace

// 20 bytes are 160 bits, which fill exactly 32 letters with none left over.
std::string NewOtpSecret() { return PeerBase32Encode(PeerRandomBytes(20)); }

std::string OtpCodeFor(const std::string& secretBase32, std::int64_t nowMs, int stepOffset) {
  const std::vector<std::uint8_t> key = PeerBase32Decode(secretBase32);
  // Whole 30-second steps since the epoch: nowMs 59000 is second 59 and gives step 1, and an
  // offset of -1 gives step 0.
  const std::uint64_t counter = static_cast<std::uint64_t>(nowMs / 1000 / 30 + stepOffset);
  std::uint8_t message[8];
  // RFC 4226 takes the HMAC over the counter as 8 bytes, highest first, whatever the byte order of
  // the machine.
  for (int i = 0; i < 8; ++i) message[i] = static_cast<std::uint8_t>(counter >> (56 - 8 * i));
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), message, sizeof message, digest, &length);
  // The low 4 bits of the last byte choose where to read, 0 to 15, so the four bytes end at index
  // 18 at most, inside the 20 of SHA-1. Masking the top bit leaves a 31-bit number.
  const int at = digest[length - 1] & 0x0F;
  const std::uint32_t number = (std::uint32_t{digest[at]} & 0x7F) << 24 | std::uint32_t{digest[at + 1]} << 16 |
                               std::uint32_t{digest[at + 2]} << 8 | digest[at + 3];
  char text[8];
  // Leading zeros belong to the code: 1234 becomes "001234".
  std::snprintf(text, sizeof text, "%06u", number % 1000000U);
  return text;
}

bool OtpCodeAccepted(const std::string& secretBase32, const std::string& code, std::int64_t nowMs) {
  // Tested first, so a code of another length is refused before the secret is decoded, which can
  // throw.
  if (code.size() != 6) return false;
  // A code made at second 29 belongs to step 0. It is still tried at 59999 ms, when step 1 looks
  // at 0 to 2, but no longer at 60000 ms, when step 2 looks at 1 to 3.
  for (int step = -1; step <= 1; ++step)
    if (OtpCodeFor(secretBase32, nowMs, step) == code) return true;
  return false;
}

std::string OtpKeyUri(const std::string& account, const std::string& secretBase32) {
  // Algorithm, digits and period restate what OtpCodeFor computes; change them together, or the
  // app shows codes that the server refuses.
  return std::string("otpauth://totp/") + kOtpIssuer + ":" + account + "?secret=" + secretBase32 + "&issuer=" + kOtpIssuer +
         "&algorithm=SHA1&digits=6&period=30";
}

std::string QrPngBase64(const std::string& text) {
  // Version 0 lets the library take the smallest symbol that fits the text, so the width varies
  // with it.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1),
                                                       &QRcode_free);
  if (!code) throw std::runtime_error("cannot encode the QR code");
  constexpr int kScale = 4;
  constexpr int kQuiet = 4;  // modules of white border
  // The smallest symbol is 21 modules wide and gives (21 + 2 * 4) * 4 = 116 pixels a side. The
  // picture starts all white, so only dark modules are painted.
  const int side = (code->width + 2 * kQuiet) * kScale;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side, 0xFF);
  for (int y = 0; y < code->width; ++y)
    for (int x = 0; x < code->width; ++x) {
      // Only the lowest bit of a module's byte is its colour; libqrencode uses the others to mark
      // the module's role.
      if ((code->data[y * code->width + x] & 1) == 0) continue;
      for (int dy = 0; dy < kScale; ++dy)
        for (int dx = 0; dx < kScale; ++dx)
          pixels[static_cast<std::size_t>((y + kQuiet) * kScale + dy) * side + (x + kQuiet) * kScale + dx] = 0x00;
    }
  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), &spng_ctx_free);
  // Must be set before encoding, or there is no buffer for spng_get_png_buffer to hand over.
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = static_cast<std::uint32_t>(side);
  header.height = static_cast<std::uint32_t>(side);
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
  spng_set_ihdr(ctx.get(), &header);
  // SPNG_FMT_PNG says the pixels already have the header's layout, here one grey byte each in side
  // * side bytes, so header and buffer must change together.
  if (spng_encode_image(ctx.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
    throw std::runtime_error("cannot write the QR picture");
  std::size_t size = 0;
  int error = 0;
  void* png = spng_get_png_buffer(ctx.get(), &size, &error);
  if (png == nullptr) throw std::runtime_error("cannot write the QR picture");
  // The buffer belongs to the caller once it is handed over, so it is copied here and released
  // with free.
  std::vector<std::uint8_t> bytes(static_cast<std::uint8_t*>(png), static_cast<std::uint8_t*>(png) + size);
  std::free(png);
  return PeerBase64(bytes);
}

// Strips the padding and swaps the two letters that are not fit for URLs: 32 bytes make 44
// characters of Base64 and 43 here.
std::string Base64UrlEncode(const std::vector<std::uint8_t>& bytes) {
  std::string text = PeerBase64(bytes);
  while (!text.empty() && text.back() == '=') text.pop_back();
  for (char& c : text) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return text;
}

std::string NewWebAuthnChallenge() { return Base64UrlEncode(PeerRandomBytes(32)); }

std::optional<PasskeyRecord> CheckPasskeyRegistration(const std::string& credentialJson, const std::string& challenge) {
  // The CBOR reader throws on broken data, and value() throws when "type" is no text; the catch
  // below makes each of these an ordinary refusal.
  try {
    const nlohmann::json credential = nlohmann::json::parse(credentialJson, nullptr, false);
    if (!credential.is_object() || credential.value("type", "") != "public-key" || !credential.contains("response"))
      return std::nullopt;
    const auto& response = credential["response"];
    const auto clientData = PeerField(response, "clientDataJSON");
    const auto attestation = PeerField(response, "attestationObject");
    const auto rawId = PeerField(credential, "rawId");
    if (!clientData || !attestation || !rawId) return std::nullopt;
    // The type "webauthn.create" keeps an assertion's client data from passing as a registration.
    if (!PeerClientDataMatches(*clientData, "webauthn.create", challenge)) return std::nullopt;
    PeerCborReader reader(attestation->data(), attestation->size());
    const PeerCbor object = reader.Read();
    const PeerCbor* fmt = object.At(std::string("fmt"));
    const PeerCbor* authData = object.At(std::string("authData"));
    // Only the "none" format is accepted, so there is no attestation statement to verify.
    if (fmt == nullptr || std::string(fmt->bytes.begin(), fmt->bytes.end()) != "none" || authData == nullptr ||
        authData->kind != PeerCbor::Kind::Bytes)
      return std::nullopt;
    const auto data = PeerReadAuthData(authData->bytes, true);
    // The id inside the authenticator data must equal the rawId sent beside it, as the record is
    // stored under the former and assertions are looked up by rawId.
    if (!data || data->rpIdHash != PeerRpIdHash() || (data->flags & kFlagUserPresent) == 0 ||
        data->credentialId != *rawId)
      return std::nullopt;
    // An ES256 key on P-256: kty EC2 (2), alg -7, crv 1, 32-byte x and y.
    const PeerCbor& key = data->coseKey;
    // At gives null for an absent label, or for a key that is no map, so each pointer is tested
    // before use.
    const PeerCbor* kty = key.At(1);
    const PeerCbor* alg = key.At(3);
    const PeerCbor* crv = key.At(-1);
    const PeerCbor* x = key.At(-2);
    const PeerCbor* y = key.At(-3);
    if (!kty || kty->value != 2 || !alg || alg->value != -7 || !crv || crv->value != 1 || !x || x->bytes.size() != 32 ||
        !y || y->bytes.size() != 32)
      return std::nullopt;
    PasskeyRecord record;
    record.credentialId = data->credentialId;
    record.x = x->bytes;
    record.y = y->bytes;
    record.signCount = data->signCount;
    return record;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A refusal leaves `passkeys` as it was; the sign count is written as the last step, after every
// check has passed.
bool CheckPasskeyAssertion(const std::string& credentialJson, const std::string& challenge,
                           std::vector<PasskeyRecord>& passkeys) {
  try {
    const nlohmann::json credential = nlohmann::json::parse(credentialJson, nullptr, false);
    if (!credential.is_object() || credential.value("type", "") != "public-key" || !credential.contains("response"))
      return false;
    const auto& response = credential["response"];
    const auto rawId = PeerField(credential, "rawId");
    const auto clientData = PeerField(response, "clientDataJSON");
    const auto authData = PeerField(response, "authenticatorData");
    const auto signature = PeerField(response, "signature");
    if (!rawId || !clientData || !authData || !signature) return false;
    // Points into the caller's vector rather than at a copy, so the new sign count reaches the
    // stored passkey.
    PasskeyRecord* key = nullptr;
    for (auto& passkey : passkeys)
      if (passkey.credentialId == *rawId) key = &passkey;
    if (key == nullptr || !PeerClientDataMatches(*clientData, "webauthn.get", challenge)) return false;
    const auto data = PeerReadAuthData(*authData, false);
    if (!data || data->rpIdHash != PeerRpIdHash() || (data->flags & kFlagUserPresent) == 0) return false;
    // The signature covers the raw authenticator data followed by the SHA-256 of the raw client
    // data. Both must be the bytes as received; JSON written out again could differ and fail.
    std::vector<std::uint8_t> message = *authData;
    const auto clientHash = PeerSha256(clientData->data(), clientData->size());
    message.insert(message.end(), clientHash.begin(), clientHash.end());
    // Verified before the count is looked at, so an unsigned count can never move the stored one.
    if (!PeerVerifyEs256(*key, message, *signature)) return false;
    // A count that does not rise means a cloned authenticator (both zero: it keeps none).
    if ((data->signCount != 0 || key->signCount != 0) && data->signCount <= key->signCount) return false;
    // With 5 stored, an asserted 6 gets here and is kept, while another 5 was refused above.
    key->signCount = data->signCount;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace kiv::test::gameserver
