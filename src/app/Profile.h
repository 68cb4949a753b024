#pragma once
// The settings file's reading and writing rules, on a document held in memory.

#include "app/IniFile.h"

#include <cstdint>
#include <string>

/// The value of key in section, or defaultText when either is absent.
std::string ReadProfileString(const IniFile& file, const char* section, const char* key, const char* defaultText);
/// The signed decimal at the start of the value (surrounding blanks allowed), saturated to
/// 32 bits; defaultValue when the key is absent or its value does not start with a number.
std::int32_t ReadProfileInt(const IniFile& file, const char* section, const char* key, std::int32_t defaultValue);
/// True only when the text read (defaulting to "True" or "False") is exactly "True".
bool ReadProfileBool(const IniFile& file, const char* section, const char* key, bool defaultValue);
/// Stores the value in decimal. Always true: the document is written later as a whole.
bool WriteProfileInt(IniFile& file, std::int32_t value, const char* key, const char* section);
/// Stores "True" or "False".
bool WriteProfileBool(IniFile& file, const char* key, const char* section, bool value);
