// The one instantiation of the JSON types that JsonInstances.h declares.

#include "tests/support/json/JsonInstances.h"

// Emits the members that the header's extern template declarations keep out of the files including
// it, so each line here must match one there; a declaration without its definition can leave test
// programs with unresolved symbols at link time.
template class nlohmann::basic_json<>;
template class std::vector<nlohmann::json>;
template class std::map<std::string, nlohmann::json, std::less<>>;
// Instantiating the map above doesn't instantiate the members of the libstdc++ tree it wraps, so
// the tree is named separately, with the map's exact key, entry, comparator and allocator types.
template class std::_Rb_tree<std::string, kiv::test::json_instances::ObjectEntry,
                             std::_Select1st<kiv::test::json_instances::ObjectEntry>, std::less<>,
                             std::allocator<kiv::test::json_instances::ObjectEntry>>;
template class nlohmann::detail::serializer<nlohmann::json>;
template class nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::json>;
template class nlohmann::detail::json_ref<nlohmann::json>;
// Lexer and parser take the input adapter as a template argument, so each input kind needs its own
// pair.
template class nlohmann::detail::lexer<nlohmann::json, kiv::test::json_instances::StringInput>;
template class nlohmann::detail::parser<nlohmann::json, kiv::test::json_instances::StringInput>;
template class nlohmann::detail::lexer<nlohmann::json, kiv::test::json_instances::PointerInput>;
template class nlohmann::detail::parser<nlohmann::json, kiv::test::json_instances::PointerInput>;
template class nlohmann::detail::lexer<nlohmann::json, kiv::test::json_instances::BytesInput>;
template class nlohmann::detail::parser<nlohmann::json, kiv::test::json_instances::BytesInput>;
