// The contract ABI codec: type texts, selectors, static and dynamic encodings (the
// Solidity documentation's examples), ABI JSON, and decoding of hostile data.

#include <gtest/gtest.h>

#include "framework/chain/abi/AbiCodec.h"
#include "framework/chain/abi/FunctionMessage.h"
#include "framework/chain/crypto/Hex.h"

namespace kiv::chain {
namespace {

// Parses the texts in the order given, so the result lines up index by index with the value list
// passed to Encode. A text that AbiType::Parse refuses throws out of this helper.
std::vector<AbiType> Types(std::initializer_list<const char*> texts) {
  std::vector<AbiType> types;
  for (const char* t : texts) types.push_back(AbiType::Parse(t));
  return types;
}
std::string Word(const char* hexTail) {
  // Pads with zeros on the left to the 64 hex digits of one 32-byte word: Word("45") is 62 zeros
  // followed by 45. The tail may have at most 64 digits, because the subtraction is unsigned and
  // would wrap to a huge count.
  std::string w(64 - std::string(hexTail).size(), '0');
  return w + hexTail;
}

TEST(AbiTypeTest, ParsesAndPrintsCanonicalTexts) {
  const char* texts[] = {"uint256", "int8", "address", "bool", "bytes32", "bytes", "string", "uint256[]", "uint8[3]",
                         "(address,uint24)", "(address,(uint256,string)[])[2]", "()"};
  for (const char* text : texts) EXPECT_EQ(AbiType::Parse(text).ToString(), text);
  // The short form must print as uint256, since a selector is hashed from the canonical text and
  // "uint" would give another one.
  EXPECT_EQ(AbiType::Parse("uint").ToString(), "uint256");
  // Integer widths are multiples of 8 up to 256 and fixed bytes run from 1 to 32. A zero-length
  // array, an unclosed bracket and a trailing comma are refused as well.
  for (const char* bad : {"", "uint7", "uint264", "bytes33", "bytes0", "float", "uint256[", "(uint256", "uint256[0]", "address,"})
    EXPECT_THROW((void)AbiType::Parse(bad), AbiException) << bad;
  // One dynamic member makes the whole tuple dynamic, while a fixed array of static tuples stays
  // static and is laid out in place.
  EXPECT_TRUE(AbiType::Parse("(uint256,bytes)").IsDynamic());
  EXPECT_FALSE(AbiType::Parse("(uint256,bool)[2]").IsDynamic());
  // Two elements of two words each: 2 * 2 * 32 = 128 bytes.
  EXPECT_EQ(AbiType::Parse("(uint256,bool)[2]").HeadSize(), 128u);
}

TEST(AbiCodecTest, SelectorsOfTheTokenStandards) {
  // A selector is the first four bytes of the Keccak-256 hash of the signature, so a blank or a
  // parameter name in the text would change it.
  EXPECT_EQ(ToHexData(Selector("transfer(address,uint256)")), "0xa9059cbb");
  EXPECT_EQ(ToHexData(Selector("balanceOf(address)")), "0x70a08231");
  EXPECT_EQ(ToHexData(Selector("transferFrom(address,address,uint256)")), "0x23b872dd");
  EXPECT_EQ(ToHexData(Selector("decimals()")), "0x313ce567");
  EXPECT_EQ(ToHexData(Selector("tokenURI(uint256)")), "0xc87b56dd");
}

TEST(AbiCodecTest, DocumentationExamplesEncodeAndDecodeBack) {
  // baz(uint32,bool) with 69 and true.
  const auto baz = Types({"uint32", "bool"});
  const std::vector<AbiValue> bazValues = {AbiValue(69), AbiValue(true)};
  // Both types are static, so the call is the four selector bytes and two words with no offsets;
  // 69 is 0x45.
  EXPECT_EQ(ToHexData(EncodeCall("baz(uint32,bool)", baz, bazValues)), "0xcdcd77c0" + Word("45") + Word("1"));
  // sam(bytes,bool,uint256[]) with "dave", true and [1,2,3].
  const auto sam = Types({"bytes", "bool", "uint256[]"});
  const std::vector<AbiValue> samValues = {AbiValue(AbiValue::Bytes{'d', 'a', 'v', 'e'}), AbiValue(true),
                                           AbiValue(AbiValue::List{AbiValue(1), AbiValue(2), AbiValue(3)})};
  // The head is three words, 96 bytes, so the offset of the bytes value is 0x60. Its length word
  // and one padded data word take 64 more, which puts the array at 0xa0, where the count 3 comes
  // before the elements. Offsets count from the first argument word, not from the selector.
  const std::string expected = "0xa5643bf2" + Word("60") + Word("1") + Word("a0") + Word("4") +
                               "6461766500000000000000000000000000000000000000000000000000000000" + Word("3") + Word("1") +
                               Word("2") + Word("3");
  const auto encoded = EncodeCall("sam(bytes,bool,uint256[])", sam, samValues);
  EXPECT_EQ(ToHexData(encoded), expected);
  // The selector has to be cut off first: with it in front, each word and offset would be read
  // four bytes out of place.
  EXPECT_EQ(Decode(sam, std::span(encoded).subspan(4)), samValues);
  // A tuple with a dynamic member and a negative integer round-trip.
  const auto mixed = Types({"(int16,string)[]", "address"});
  // Tuples are written as a List just like arrays, and only the type text tells them apart. The
  // strings cover a text with more bytes than letters and an empty one, which is a zero length
  // with no data.
  const std::vector<AbiValue> mixedValues = {
      AbiValue(AbiValue::List{AbiValue(AbiValue::List{AbiValue(-2), AbiValue("héllo")}),
                              AbiValue(AbiValue::List{AbiValue(300), AbiValue("")})}),
      AbiValue("0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed")};
  EXPECT_EQ(Decode(mixed, Encode(mixed, mixedValues)), mixedValues);
}

TEST(AbiCodecTest, ValuesThatDoNotFitTheirTypeAreRefused) {
  struct Case {
    const char* type;
    AbiValue value;
  };
  // The integers lie just outside their range: uint8 ends at 255 and int8 runs from -128 to 127.
  // The others have the wrong length or kind: one byte for bytes2, one element for uint8[2], and a
  // number where a bool is due.
  const Case cases[] = {
      {"uint8", AbiValue(256)},     {"uint256", AbiValue(-1)},        {"int8", AbiValue(128)},
      {"int8", AbiValue(-129)},     {"address", AbiValue("0x12")},    {"bool", AbiValue(1)},
      {"bytes2", AbiValue(AbiValue::Bytes{1})}, {"uint8[2]", AbiValue(AbiValue::List{AbiValue(1)})},
  };
  for (const auto& c : cases) {
    // Parsed outside the expectation, so a bad type text fails the test instead of passing for a
    // refusal by Encode.
    const auto types = Types({c.type});
    const std::vector<AbiValue> values = {c.value};
    EXPECT_ANY_THROW((void)Encode(types, values)) << c.type;
  }
}

TEST(AbiCodecTest, HostileDataFailsWithoutReadingPastTheEnd) {
  const auto bytes = Types({"bytes"});
  const auto list = Types({"uint256[][]"});
  struct Case {
    const char* name;
    std::vector<AbiType> types;
    std::string hex;
  };
  // Offset 0x40 is 64 in data of 32 bytes. The huge length and count must be held against the
  // bytes that remain before anything is added up or reserved. Addresses need twelve zero bytes in
  // front, and a bool is 0 or 1. In the shared case 0x80 is 128, the size of the four offset words
  // after the count 4, so all four lead to the same inner count 3.
  const Case cases[] = {
      {"short word", Types({"uint256"}), "0x0102"},
      {"offset past the end", bytes, "0x" + Word("40")},
      {"length past the end", bytes, "0x" + Word("20") + Word("ffff")},
      {"huge length", bytes, "0x" + Word("20") + std::string(64, 'f')},
      {"huge count", Types({"uint256[]"}), "0x" + Word("20") + Word("ffffffff")},
      {"dirty address", Types({"address"}), "0x" + std::string(64, 'f')},
      {"bool two", Types({"bool"}), "0x" + Word("2")},
      {"uint8 overflow", Types({"uint8"}), "0x" + Word("100")},
      // Every element of the outer list points at the same inner list: sharing would
      // multiply the output past the data's size.
      {"shared offsets", list,
       "0x" + Word("20") + Word("4") + Word("80") + Word("80") + Word("80") + Word("80") + Word("3") + Word("1") +
           Word("2") + Word("3")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Kept outside the expectation, so that only an exception from Decode itself counts.
    const auto data = ParseHexData(c.hex);
    EXPECT_THROW((void)Decode(c.types, data), AbiException);
  }
}

TEST(AbiJsonTest, FindsFunctionsWithTuplesAndRefusesOthers) {
  const std::string abi = R"([
    {"type":"event","name":"transfer","inputs":[]},
    {"type":"function","name":"exactInputSingle","inputs":[{"name":"params","type":"tuple","components":[
      {"name":"tokenIn","type":"address"},{"name":"fee","type":"uint24"},{"name":"path","type":"bytes[]"}]}],
     "outputs":[{"name":"amountOut","type":"uint256"}]},
    {"type":"function","name":"transfer","inputs":[{"name":"to","type":"address"},{"name":"value","type":"uint256"}],
     "outputs":[{"name":"","type":"bool"}]}])";
  // A tuple appears as its component types in parentheses, with neither the word "tuple" nor the
  // field names, as the selector hash requires.
  EXPECT_EQ(FindFunction(abi, "exactInputSingle").Signature(), "exactInputSingle((address,uint24,bytes[]))");
  const AbiFunction transfer = FindFunction(abi, "transfer");
  EXPECT_EQ(transfer.Signature(), "transfer(address,uint256)") << "the event of the same name is skipped";
  ASSERT_EQ(transfer.outputs.size(), 1u);
  EXPECT_THROW((void)FindFunction(abi, "approve"), AbiException);
  // The root must be a list; an object is refused with the same exception type as a missing
  // function.
  EXPECT_THROW((void)FindFunction("{\"not\":\"a list\"}", "transfer"), AbiException);
  // A tuple without components gives no member types to build a signature from.
  EXPECT_THROW((void)FindFunction("[{\"name\":\"f\",\"inputs\":[{\"type\":\"tuple\"}]}]", "f"), AbiException);
}

TEST(FunctionMessageTest, TokenMessagesEncodeTheirArguments) {
  TransferFunction transfer{"0x70997970C51812dc3A010C7d01b50e0d17dc79C8", BigInteger(1500000), 2};
  // The address loses its mixed case and is padded to a full word; 1500000 is 0x16e360.
  EXPECT_EQ(ToHexData(transfer.ToMessage().Encode()),
            "0xa9059cbb00000000000000000000000070997970c51812dc3a010c7d01b50e0d17dc79c8" + Word("16e360"));
  const FunctionMessage balance = BalanceOfFunction{"0x70997970C51812dc3A010C7d01b50e0d17dc79C8"}.ToMessage();
  // Only the address was given, so 2 is the default here.
  EXPECT_EQ(balance.TransactionType, 2);
  // Ten characters are "0x" and the eight digits of the selector.
  EXPECT_EQ(ToHexData(balance.Encode()).substr(0, 10), "0x70a08231");
}

}  // namespace
}  // namespace kiv::chain
