#pragma once
// Save records read from arbitrary bytes: the first byte picks the input's form (0: the
// bytes of a whole save file, else the decrypted JSON text of a record), the rest is the
// input. The text is read into each record as the loader reads it. Failures must be the
// reader's own exceptions; anything else (a crash, a sanitizer report, an escaping foreign
// exception) is a finding, and a record that reads must write and read back unchanged.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/data/save/SaveFileCodec.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/numeric/Exceptions.h"

template <class T>
void FuzzReadSaveRecord(const std::string& json) {
  T record;
  try {
    record.DeserializeJson(json);
  } catch (const nlohmann::json::exception&) {
    return;
  }
  // What a read hands on must write again and read back to the same record.
  T again;
  again.DeserializeJson(record.SerializeJson(false));
  if (again.SerializeJson(false) != record.SerializeJson(false)) __builtin_trap();
}

template <class... Records>
int FuzzSaveRecords(const std::uint8_t* data, std::size_t size) {
  static const bool configured = [] {
    kiv::EncryptionUtil::SetEncryptKey("FuzzKeyOf32LettersAndDigits01234");
    return true;
  }();
  (void)configured;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  std::string json;
  if (data[0] == 0) {
    try {
      json = kiv::SaveFileCodec::Decode(input);
    } catch (const plat::FormatException&) {
      return 0;
    } catch (const plat::CryptographicException&) {
      return 0;
    }
  } else {
    json.assign(reinterpret_cast<const char*>(input.data()), input.size());
  }
  (FuzzReadSaveRecord<Records>(json), ...);
  return 0;
}
