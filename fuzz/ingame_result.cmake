# The result page's records: a finish result and a catch result read from MessagePack into
# the page's row, point and yield-line view models. The program builds the record reading
# and the texts of the page (with the URL image's view model and the share texts), not the
# in-game library and the UI layer around them.
kiv_fuzz(ingame_result SOURCES ${CMAKE_CURRENT_LIST_DIR}/ingame_result.cpp DEPS game_ingame
         PARTS game/ingame/result/InGameResultRecords.cpp game/ingame/result/InGameResultTexts.cpp
               game/ui/parts/result/ResultTexts.cpp
               game/app/effect/ShareMessage.cpp game/ui/controls/image/UIUrlImage.cpp
         PARTS_DEPS framework_page framework_data game_protocol)
