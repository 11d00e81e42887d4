/*
 * Parses ABI type texts into trees of AbiType, then uses those trees to turn AbiValue lists into
 * call bytes and returned bytes back into values. Encoding and decoding each recurse between a
 * function for one value and one for a tuple, because parameter lists, array bodies and tuples
 * share one layout: a head of static values and offsets, then a tail of dynamic values.
 * AbiFunction ties this to a signature built from text or from a JSON ABI. Errors detected here
 * are raised as AbiException.
 */
#include "framework/chain/abi/AbiCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "framework/chain/crypto/Address.h"
#include "framework/chain/crypto/Keccak.h"
#include "framework/chain/numeric/BigIntegerMath.h"

namespace kiv::chain {

namespace {

// Limits tuple nesting in type texts, value nesting while decoding and nesting of JSON components.
// The tests use a strict comparison, so level 16 passes and level 17 is refused.
constexpr int kMaxDepth = 16;

// --- type texts ----------------------------------------------------------------------------

class TypeParser {
 public:
  explicit TypeParser(std::string_view text) : text_(text) {}

  // The whole text must be consumed: "uint256 x" stops at the space and fails instead of passing
  // as uint256.
  AbiType ParseAll() {
    AbiType type = ParseType(0);
    if (pos_ != text_.size()) Fail();
    return type;
  }

 private:
  [[noreturn]] void Fail() const { throw AbiException("Invalid ABI type: \"" + std::string(text_) + "\""); }

  // Reads a tuple or an elementary word first, then wraps it once for each array suffix from left
  // to right. "uint8[2][]" thus becomes a dynamic array whose element is uint8[2].
  AbiType ParseType(int depth) {
    if (depth > kMaxDepth) Fail();
    AbiType type;
    if (pos_ < text_.size() && text_[pos_] == '(') {
      ++pos_;
      type.kind = AbiType::Kind::Tuple;
      // "()" is an empty tuple, which a function without parameters needs. "(bool,)" still fails,
      // because after the comma an empty word is read as a type.
      if (pos_ < text_.size() && text_[pos_] == ')') {
        ++pos_;
      } else {
        while (true) {
          type.components.push_back(ParseType(depth + 1));
          if (pos_ >= text_.size()) Fail();
          if (text_[pos_] == ',') {
            ++pos_;
            continue;
          }
          if (text_[pos_] != ')') Fail();
          ++pos_;
          break;
        }
      }
    } else {
      type = ParseElementary();
    }
    while (pos_ < text_.size() && text_[pos_] == '[') {
      ++pos_;
      AbiType array;
      array.kind = AbiType::Kind::Array;
      if (pos_ < text_.size() && text_[pos_] == ']') {
        // A length of -1 marks an array whose count is stored in the data; the encoder, decoder
        // and IsDynamic test for a negative length.
        array.length = -1;
      } else {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        long long length = 0;
        const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, length);
        // With no digits from_chars reports an error, so "[x]" fails here. Lengths from 1 to 4096
        // are accepted.
        if (ec != std::errc() || end != text_.data() + pos_ || length <= 0 || length > 4096) Fail();
        array.length = length;
      }
      if (pos_ >= text_.size() || text_[pos_] != ']') Fail();
      ++pos_;
      // The element must move into the wrapper before the wrapper replaces it, or the type read so
      // far would be lost.
      array.components.push_back(std::move(type));
      type = std::move(array);
    }
    return type;
  }

  AbiType ParseElementary() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && ((text_[pos_] >= 'a' && text_[pos_] <= 'z') || (text_[pos_] >= '0' && text_[pos_] <= '9')))
      ++pos_;
    const std::string_view word = text_.substr(start, pos_ - start);
    AbiType type;
    const auto number = [&](std::string_view digits, int def) {
      // A bare "uint" or "int" takes the default of 256 bits.
      if (digits.empty()) return def;
      int n = 0;
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
      if (ec != std::errc() || end != digits.data() + digits.size()) Fail();
      return n;
    };
    if (word == "address") {
      type.kind = AbiType::Kind::Address;
    } else if (word == "bool") {
      type.kind = AbiType::Kind::Bool;
    } else if (word == "string") {
      type.kind = AbiType::Kind::String;
    } else if (word == "bytes") {
      type.kind = AbiType::Kind::Bytes;
    } else if (word.starts_with("bytes")) {
      // Plain "bytes" was matched above, so this branch has a suffix to read: "bytes4" gives size
      // 4, and "bytes33" is refused.
      type.kind = AbiType::Kind::FixedBytes;
      type.size = number(word.substr(5), 0);
      if (type.size < 1 || type.size > 32) Fail();
    } else if (word.starts_with("uint")) {
      type.kind = AbiType::Kind::Uint;
      type.size = number(word.substr(4), 256);
    } else if (word.starts_with("int")) {
      type.kind = AbiType::Kind::Int;
      type.size = number(word.substr(3), 256);
    } else {
      Fail();
    }
    // Integer widths are whole bytes: 8, 16 and so on up to 256. "uint7" and "uint264" fail.
    if ((type.kind == AbiType::Kind::Uint || type.kind == AbiType::Kind::Int) &&
        (type.size < 8 || type.size > 256 || type.size % 8 != 0))
      Fail();
    return type;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// --- encoding ------------------------------------------------------------------------------

using Bytes = std::vector<std::uint8_t>;

void AppendWord(Bytes& out, const std::array<std::uint8_t, 32>& word) { out.insert(out.end(), word.begin(), word.end()); }

// Fills up to the next 32-byte boundary. Five bytes get 27 zeros; the outer remainder turns 32
// into 0, so 32 bytes or none get no extra word.
void AppendPadded(Bytes& out, std::span<const std::uint8_t> bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
  out.resize(out.size() + (32 - bytes.size() % 32) % 32, 0);
}

[[noreturn]] void Mismatch(const AbiType& type) {
  throw AbiException("The value does not fit the ABI type " + type.ToString() + ".");
}

Bytes EncodeTuple(std::span<const AbiType> types, std::span<const AbiValue> values);

// Returns the value's own bytes without an offset; EncodeTuple decides whether they go in the head
// or the tail. Each case checks which alternative the value holds before reading it, so a wrong
// kind ends in Mismatch.
Bytes EncodeOne(const AbiType& type, const AbiValue& value) {
  Bytes out;
  switch (type.kind) {
    case AbiType::Kind::Uint: {
      if (!std::holds_alternative<BigInteger>(value.value)) Mismatch(type);
      const BigInt v = ToBig(value.AsInteger());
      // Zero is tested first because msb is not defined for it. For uint8, 255 has its top bit at
      // 7 and passes, while 256 has it at 8 and is refused.
      if (v < 0 || (v != 0 && boost::multiprecision::msb(v) >= static_cast<unsigned>(type.size))) Mismatch(type);
      AppendWord(out, ToWord(v));
      break;
    }
    case AbiType::Kind::Int: {
      if (!std::holds_alternative<BigInteger>(value.value)) Mismatch(type);
      const BigInt v = ToBig(value.AsInteger());
      const BigInt limit = BigInt(1) << (type.size - 1);
      // The range is that of two's complement: for int8 the limit is 128, so -128 to 127 pass.
      if (v >= limit || v < -limit) Mismatch(type);
      // Negative values are written modulo 2^256, which extends the sign over the whole word: -1
      // becomes 32 bytes of 0xff.
      AppendWord(out, ToWord(v < 0 ? (BigInt(1) << 256) + v : v));
      break;
    }
    case AbiType::Kind::Address: {
      if (!std::holds_alternative<std::string>(value.value)) Mismatch(type);
      const AddressBytes address = ParseAddress(value.AsText());
      // An address is a number in the ABI, so its 20 bytes sit at the end of the word behind 12
      // zeros.
      out.resize(12, 0);
      out.insert(out.end(), address.begin(), address.end());
      break;
    }
    case AbiType::Kind::Bool:
      if (!std::holds_alternative<bool>(value.value)) Mismatch(type);
      out.resize(32, 0);
      out[31] = value.AsBool() ? 1 : 0;
      break;
    case AbiType::Kind::FixedBytes: {
      if (!std::holds_alternative<AbiValue::Bytes>(value.value) || value.AsBytes().size() != static_cast<std::size_t>(type.size))
        Mismatch(type);
      // Fixed bytes start the word and the zeros follow, the reverse of an address. The size had
      // to match exactly, so a short value is refused rather than padded.
      AppendPadded(out, value.AsBytes());
      break;
    }
    case AbiType::Kind::Bytes:
    case AbiType::Kind::String: {
      std::span<const std::uint8_t> bytes;
      if (type.kind == AbiType::Kind::Bytes) {
        if (!std::holds_alternative<AbiValue::Bytes>(value.value)) Mismatch(type);
        bytes = value.AsBytes();
      } else {
        if (!std::holds_alternative<std::string>(value.value)) Mismatch(type);
        bytes = std::span(reinterpret_cast<const std::uint8_t*>(value.AsText().data()), value.AsText().size());
      }
      // The length word holds the unpadded size, which lets the decoder drop the padding. "abc"
      // gives a word of 3 and one padded word, 64 bytes in all.
      AppendWord(out, ToWord(BigInt(bytes.size())));
      AppendPadded(out, bytes);
      break;
    }
    case AbiType::Kind::Array: {
      if (!std::holds_alternative<AbiValue::List>(value.value)) Mismatch(type);
      const auto& items = value.AsList();
      if (type.length >= 0 && items.size() != static_cast<std::size_t>(type.length)) Mismatch(type);
      // An array body is encoded as a tuple of equal types. It is built apart from the count word,
      // so offsets inside it are measured from just after that word: in an array of two strings
      // the first offset is 64.
      const std::vector<AbiType> types(items.size(), type.components[0]);
      if (type.length < 0) AppendWord(out, ToWord(BigInt(items.size())));
      const Bytes body = EncodeTuple(types, items);
      out.insert(out.end(), body.begin(), body.end());
      break;
    }
    case AbiType::Kind::Tuple: {
      if (!std::holds_alternative<AbiValue::List>(value.value)) Mismatch(type);
      out = EncodeTuple(type.components, value.AsList());
      break;
    }
  }
  return out;
}

// Places static values directly in the head and dynamic ones in the tail, with an offset in the
// head. For (uint256, string) and "abc" the head is 64 bytes, its second word holds 64, and the
// 64-byte string follows, 128 bytes in all.
Bytes EncodeTuple(std::span<const AbiType> types, std::span<const AbiValue> values) {
  if (types.size() != values.size())
    throw AbiException("Expected " + std::to_string(types.size()) + " ABI values, got " + std::to_string(values.size()) + ".");
  std::size_t headSize = 0;
  // The full head size is needed before the first offset can be written. Static arrays and tuples
  // count with their whole inline size, not one word.
  for (const auto& type : types) headSize += type.IsDynamic() ? 32 : type.HeadSize();
  Bytes head;
  Bytes tail;
  for (std::size_t i = 0; i < types.size(); ++i) {
    Bytes encoded = EncodeOne(types[i], values[i]);
    if (types[i].IsDynamic()) {
      // The offset must be taken before the tail grows, so that it points at the start of this
      // value.
      AppendWord(head, ToWord(BigInt(headSize + tail.size())));
      tail.insert(tail.end(), encoded.begin(), encoded.end());
    } else {
      head.insert(head.end(), encoded.begin(), encoded.end());
    }
  }
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// --- decoding ------------------------------------------------------------------------------

[[noreturn]] void Truncated() { throw AbiException("The ABI data is too short or malformed."); }

std::span<const std::uint8_t> WordAt(std::span<const std::uint8_t> data, std::size_t offset) {
  // The offset is compared first because the subtraction is unsigned and would wrap for an offset
  // past the end.
  if (offset > data.size() || data.size() - offset < 32) Truncated();
  return data.subspan(offset, 32);
}

// A length or offset word: must fit the data it points into.
std::size_t SmallAt(std::span<const std::uint8_t> data, std::size_t offset) {
  const auto word = WordAt(data, offset);
  // With the upper 24 bytes zero, the remaining eight fit a 64-bit integer without loss.
  for (std::size_t i = 0; i < 24; ++i)
    if (word[i] != 0) Truncated();
  std::uint64_t v = 0;
  for (std::size_t i = 24; i < 32; ++i) v = (v << 8) | word[i];
  // Capping the value at the data size also keeps later sums such as offset + 32 from overflowing.
  // A value equal to the size passes here and fails at the next word read.
  if (v > data.size()) Truncated();
  return static_cast<std::size_t>(v);
}

std::vector<AbiValue> DecodeTuple(std::span<const AbiType> types, std::span<const std::uint8_t> data, int depth,
                                  std::size_t& budget);

// What a decode may produce in all: about the data's own size. Well-formed data never
// points two values at the same bytes, so only hostile data runs out of it, where shared
// offsets would otherwise multiply the output.
void Spend(std::size_t& budget, std::size_t amount) {
  if (amount > budget) Truncated();
  budget -= amount;
}

// Reads one value at an offset into this span. Nested arrays and tuples pass on a subspan, because
// their inner offsets count from their own start.
AbiValue DecodeOne(const AbiType& type, std::span<const std::uint8_t> data, std::size_t offset, int depth,
                   std::size_t& budget) {
  if (depth > kMaxDepth) Truncated();
  // Leaf values pay one word each; arrays and tuples pay through the values they contain.
  if (type.kind != AbiType::Kind::Array && type.kind != AbiType::Kind::Tuple) Spend(budget, 32);
  switch (type.kind) {
    case AbiType::Kind::Uint: {
      const BigInt v = FromBytes(WordAt(data, offset));
      // A word with bits above the declared width is refused, not cut down: 256 read as uint8
      // fails.
      if (v != 0 && boost::multiprecision::msb(v) >= static_cast<unsigned>(type.size)) Truncated();
      return FromBig(v);
    }
    case AbiType::Kind::Int: {
      BigInt v = FromBytes(WordAt(data, offset));
      // Bit 255 is the sign. A word of all 0xff reads as 2^256 - 1 and becomes -1 after the
      // subtraction.
      if (boost::multiprecision::bit_test(v, 255)) v -= BigInt(1) << 256;
      const BigInt limit = BigInt(1) << (type.size - 1);
      if (v >= limit || v < -limit) Truncated();
      return FromBig(v);
    }
    case AbiType::Kind::Address: {
      const auto word = WordAt(data, offset);
      for (std::size_t i = 0; i < 12; ++i)
        if (word[i] != 0) Truncated();
      return ToChecksumAddress(std::span<const std::uint8_t, 20>(word.data() + 12, 20));
    }
    case AbiType::Kind::Bool: {
      const auto word = WordAt(data, offset);
      for (std::size_t i = 0; i < 31; ++i)
        if (word[i] != 0) Truncated();
      if (word[31] > 1) Truncated();
      return word[31] == 1;
    }
    case AbiType::Kind::FixedBytes: {
      const auto word = WordAt(data, offset);
      // The value sits at the front of the word, so bytes4 takes bytes 0 to 3.
      return AbiValue::Bytes(word.begin(), word.begin() + type.size);
    }
    case AbiType::Kind::Bytes:
    case AbiType::Kind::String: {
      const std::size_t length = SmallAt(data, offset);
      // SmallAt has already shown that a full word exists at the offset, so this subtraction
      // cannot wrap. Only the content itself must be present; the padding after it is not
      // required.
      if (data.size() - offset - 32 < length) Truncated();
      const auto bytes = data.subspan(offset + 32, length);
      // The length is charged before the bytes are copied, so an exhausted budget stops the copy.
      Spend(budget, length);
      if (type.kind == AbiType::Kind::Bytes) return AbiValue::Bytes(bytes.begin(), bytes.end());
      return std::string(bytes.begin(), bytes.end());
    }
    case AbiType::Kind::Array: {
      std::size_t count = 0;
      std::size_t start = offset;
      if (type.length < 0) {
        count = SmallAt(data, offset);
        start = offset + 32;
      } else {
        count = static_cast<std::size_t>(type.length);
      }
      // Every element takes at least one word of head: a count the data cannot hold is
      // refused before anything is reserved.
      if (start > data.size() || count > (data.size() - start) / 32) Truncated();
      // Mirrors the encoder: the elements are decoded as a tuple whose base lies just after the
      // count word, or at the offset itself for a fixed length.
      const std::vector<AbiType> types(count, type.components[0]);
      return DecodeTuple(types, data.subspan(start), depth + 1, budget);
    }
    case AbiType::Kind::Tuple:
      if (offset > data.size()) Truncated();
      // For a dynamic tuple the caller has already followed the offset; a static one lies inline
      // in the head. Either way the members count from this position.
      return DecodeTuple(type.components, data.subspan(offset), depth + 1, budget);
  }
  Truncated();
}

// Walks the head, following an offset for each dynamic type and reading static ones in place. For
// (uint256, string) the number is read at 0, the word at 32 gives the target 64, and the string is
// decoded there.
std::vector<AbiValue> DecodeTuple(std::span<const AbiType> types, std::span<const std::uint8_t> data, int depth,
                                  std::size_t& budget) {
  if (depth > kMaxDepth) Truncated();
  std::vector<AbiValue> out;
  out.reserve(types.size());
  std::size_t head = 0;
  for (const auto& type : types) {
    if (type.IsDynamic()) {
      const std::size_t target = SmallAt(data, head);
      out.push_back(DecodeOne(type, data, target, depth, budget));
      head += 32;
    } else {
      out.push_back(DecodeOne(type, data, head, depth, budget));
      // A static array or tuple fills several head words, so the step is its full inline size: 96
      // for uint256[3].
      head += type.HeadSize();
    }
  }
  return out;
}

// Rebuilds a type text from a JSON parameter, since tuples there are spelled "tuple" with their
// members listed apart. "tuple[]" with members uint256 and address becomes "(uint256,address)[]".
std::string ComponentType(const nlohmann::json& parameter, int depth) {
  if (depth > kMaxDepth || !parameter.is_object()) throw AbiException("Invalid ABI parameter.");
  const auto type = parameter.find("type");
  if (type == parameter.end() || !type->is_string()) throw AbiException("Invalid ABI parameter.");
  const std::string text = type->get<std::string>();
  if (!text.starts_with("tuple")) return text;
  const auto components = parameter.find("components");
  if (components == parameter.end() || !components->is_array()) throw AbiException("Invalid ABI tuple.");
  std::string out = "(";
  for (std::size_t i = 0; i < components->size(); ++i) {
    if (i > 0) out += ",";
    out += ComponentType((*components)[i], depth + 1);
  }
  // Dropping the five letters of "tuple" leaves the array suffix, which must stay behind the
  // closing parenthesis.
  return out + ")" + text.substr(5);
}

// A missing key means no parameters and gives an empty list; a key that is present but not a list
// throws.
std::vector<AbiType> Parameters(const nlohmann::json& function, const char* key) {
  std::vector<AbiType> out;
  const auto list = function.find(key);
  if (list == function.end()) return out;
  if (!list->is_array()) throw AbiException("Invalid ABI parameter list.");
  for (const auto& parameter : *list) out.push_back(AbiType::Parse(ComponentType(parameter, 0)));
  return out;
}

}  // namespace

AbiType AbiType::Parse(std::string_view text) { return TypeParser(text).ParseAll(); }

// Writes the canonical form that selectors are hashed from: a type parsed from "uint" comes back
// as "uint256". Tuples are written as bare parentheses without names.
std::string AbiType::ToString() const {
  switch (kind) {
    case Kind::Uint: return "uint" + std::to_string(size);
    case Kind::Int: return "int" + std::to_string(size);
    case Kind::Address: return "address";
    case Kind::Bool: return "bool";
    case Kind::FixedBytes: return "bytes" + std::to_string(size);
    case Kind::Bytes: return "bytes";
    case Kind::String: return "string";
    case Kind::Array:
      return components[0].ToString() + "[" + (length < 0 ? std::string() : std::to_string(length)) + "]";
    case Kind::Tuple: {
      std::string out = "(";
      for (std::size_t i = 0; i < components.size(); ++i) out += (i ? "," : "") + components[i].ToString();
      return out + ")";
    }
  }
  return {};
}

bool AbiType::IsDynamic() const {
  switch (kind) {
    case Kind::Bytes:
    case Kind::String: return true;
    // A fixed array is dynamic when its element is: string[3] needs an offset, uint8[3] does not.
    case Kind::Array: return length < 0 || components[0].IsDynamic();
    case Kind::Tuple: return std::any_of(components.begin(), components.end(), [](const AbiType& t) { return t.IsDynamic(); });
    default: return false;
  }
}

// The bytes a type takes in the enclosing head: 32 for an offset or a plain value, 128 for
// (uint256,address)[2]. Dynamic types return first, so the length cast below never sees -1.
std::size_t AbiType::HeadSize() const {
  if (IsDynamic()) return 32;
  if (kind == Kind::Array) return static_cast<std::size_t>(length) * components[0].HeadSize();
  if (kind == Kind::Tuple) {
    std::size_t total = 0;
    for (const auto& c : components) total += c.HeadSize();
    return total;
  }
  return 32;
}

// The hash covers the exact text, so spaces, parameter names or "uint" for "uint256" would give a
// different selector.
std::array<std::uint8_t, 4> Selector(std::string_view signature) {
  const Hash32 hash = Keccak256(signature);
  return {hash[0], hash[1], hash[2], hash[3]};
}

std::vector<std::uint8_t> Encode(std::span<const AbiType> types, std::span<const AbiValue> values) {
  return EncodeTuple(types, values);
}

std::vector<std::uint8_t> EncodeCall(std::string_view signature, std::span<const AbiType> types,
                                     std::span<const AbiValue> values) {
  const auto selector = Selector(signature);
  std::vector<std::uint8_t> out(selector.begin(), selector.end());
  // The arguments are encoded separately from the selector because their offsets count from the
  // byte after it.
  const auto body = EncodeTuple(types, values);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<AbiValue> Decode(std::span<const AbiType> types, std::span<const std::uint8_t> data) {
  // One budget is passed by reference through the whole recursion, so nested levels draw on the
  // same total. For (uint256, string) holding "abc" it starts at 128 + 64 = 192, and 32 + 32 + 3 =
  // 67 is spent.
  std::size_t budget = data.size() + 32 * types.size();
  return DecodeTuple(types, data, 0, budget);
}

std::string AbiFunction::Signature() const {
  std::string out = name + "(";
  for (std::size_t i = 0; i < inputs.size(); ++i) out += (i ? "," : "") + inputs[i].ToString();
  return out + ")";
}

std::vector<std::uint8_t> AbiFunction::EncodeCall(std::span<const AbiValue> arguments) const {
  // The namespace is spelled out because the member function of the same name hides the free one.
  return chain::EncodeCall(Signature(), inputs, arguments);
}

std::vector<AbiValue> AbiFunction::DecodeOutput(std::span<const std::uint8_t> data) const {
  return Decode(outputs, data);
}

// Splits at the first parenthesis and parses the rest as one tuple type, whose members become the
// inputs. Output types are given as separate texts.
AbiFunction AbiFunction::FromSignature(std::string_view signature, std::vector<std::string> outputs) {
  const auto open = signature.find('(');
  if (open == std::string_view::npos || open == 0) throw AbiException("Invalid function signature.");
  AbiFunction function;
  function.name = std::string(signature.substr(0, open));
  const AbiType parameters = AbiType::Parse(signature.substr(open));
  // "f(bool)[2]" parses as an array of tuples, so it is a valid type but is refused as a parameter
  // list.
  if (parameters.kind != AbiType::Kind::Tuple) throw AbiException("Invalid function signature.");
  function.inputs = parameters.components;
  for (const auto& output : outputs) function.outputs.push_back(AbiType::Parse(output));
  return function;
}

AbiFunction FindFunction(std::string_view abiJson, std::string_view name) {
  // Parsing without exceptions turns malformed JSON into a discarded value, which fails the list
  // test below and so raises AbiException like other bad input.
  const nlohmann::json abi = nlohmann::json::parse(abiJson, nullptr, false);
  if (!abi.is_array()) throw AbiException("The contract ABI is not a JSON list.");
  for (const auto& entry : abi) {
    if (!entry.is_object()) continue;
    const auto type = entry.find("type");
    // An entry without a type counts as a function, the default in the JSON ABI format.
    const bool isFunction = type == entry.end() || (type->is_string() && *type == "function");
    const auto entryName = entry.find("name");
    if (!isFunction || entryName == entry.end() || !entryName->is_string() || *entryName != name) continue;
    AbiFunction function;
    function.name = std::string(name);
    function.inputs = Parameters(entry, "inputs");
    function.outputs = Parameters(entry, "outputs");
    // The first entry with the name wins, so overloads cannot be told apart here; FromSignature
    // can describe a particular one.
    return function;
  }
  throw AbiException("Function " + std::string(name) + " not found in the contract ABI.");
}

}  // namespace kiv::chain
