#pragma once
// The JSON types that test code and test peers use everywhere, instantiated once
// (JsonInstances.cpp) instead of in every file: test code compiles at -O0, where an
// explicit instantiation declaration keeps gcc from instantiating and emitting these
// classes' members (the JSON value, its object and array, the parser and lexer over the
// usual inputs, the serializer) in each file that uses them. Test programs and peers get
// this header through their precompiled header (cmake/Kiv.cmake), so it comes before any
// use.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace kiv::test::json_instances {
using Json = nlohmann::json;
using StringInput = nlohmann::detail::iterator_input_adapter<std::string::const_iterator>;
using PointerInput = nlohmann::detail::iterator_input_adapter<const char*>;
using BytesInput = nlohmann::detail::iterator_input_adapter<std::vector<std::uint8_t>::const_iterator>;
using ObjectEntry = std::pair<const std::string, Json>;
}  // namespace kiv::test::json_instances

extern template class nlohmann::basic_json<>;
extern template class std::vector<nlohmann::json>;
extern template class std::map<std::string, nlohmann::json, std::less<>>;
extern template class std::_Rb_tree<std::string, kiv::test::json_instances::ObjectEntry,
                                     std::_Select1st<kiv::test::json_instances::ObjectEntry>, std::less<>,
                                     std::allocator<kiv::test::json_instances::ObjectEntry>>;
extern template class nlohmann::detail::serializer<nlohmann::json>;
extern template class nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
extern template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::json>;
extern template class nlohmann::detail::json_ref<nlohmann::json>;
extern template class nlohmann::detail::lexer<nlohmann::json, kiv::test::json_instances::StringInput>;
extern template class nlohmann::detail::parser<nlohmann::json, kiv::test::json_instances::StringInput>;
extern template class nlohmann::detail::lexer<nlohmann::json, kiv::test::json_instances::PointerInput>;
extern template class nlohmann::detail::parser<nlohmann::json, kiv::test::json_instances::PointerInput>;
extern template class nlohmann::detail::lexer<nlohmann::json, kiv::test::json_instances::BytesInput>;
extern template class nlohmann::detail::parser<nlohmann::json, kiv::test::json_instances::BytesInput>;
