#pragma once
// The base-64 variant and the two text scramblers shared by all programs.
//
// None of this is encryption: the scramblers keep passwords stored in settings files, registry values and
// database tables from being readable at a glance. Every constant below is part of a stored format: texts
// written by one program are read by the others, so the values must never change.
//
// Text model: a "text" is UTF-8; its characters are code points. An "8-bit text" (ANSI) is a std::string
// whose bytes are the characters. The base-64 coders of texts take every character as one 8-bit unit and are
// meant for characters 0..255 (a wider character is written as "?"); a byte that starts no valid UTF-8
// sequence is taken as the unit of that byte value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// --- stored-format constants (kept here and nowhere else) -----------------------------------------
// The 64 symbols of the base-64 variant, symbol value v at position v. Codes 33..126, all distinct.
inline constexpr std::string_view Base64Alphabet = "faSU4A-yZR2YOkTHz8IgdDePusWqV6bwXoF0KCrlB5vnMQ37cJ_iE1LxtmjN9pGh";
// Running key of the word-key scrambler: r := (s + r) * WordKeyMultiplier + WordKeyAddend (16 bits).
inline constexpr std::uint16_t WordKeyMultiplier = 40503;
inline constexpr std::uint16_t WordKeyAddend = 12829;
// Default of the key under which the passwords of the settings file are scrambled (see HLFuncsPassword.h).
inline constexpr std::string_view SettingsPasswordKeyDefault = "60473";

// --- base-64 variant -------------------------------------------------------------------------------
// No padding: n units give the smallest number of symbols that holds 8n bits. Decoding stops at the first
// character outside the alphabet (what was decoded so far is the result); leftover bits are dropped.
// EncodeBytes64 encodes the first `count` bytes; count 0 (or more than there are) means all of them.
std::string EncodeBytes64(const std::vector<std::uint8_t>& bytes, std::size_t count = 0);
std::vector<std::uint8_t> DecodeBytes64(std::string_view text);
// Every character of the UTF-8 text as one unit; the decoded units become the characters 0..255 of a UTF-8
// text.
std::string Encode64(std::string_view text);
// The same symbols appended to out.
void Encode64To(std::string& out, std::string_view text);
std::string Decode64(std::string_view text);
// The same characters written over out.
void Decode64To(std::string& out, std::string_view text);
// The same coding for 8-bit texts: every byte is one unit.
std::string EncodeAnsi64(std::string_view text);
std::string DecodeAnsi64(std::string_view text);

// --- string scrambler ------------------------------------------------------------------------------
// The key's characters are used in turn, one per character of the text. Characters 32..255 stay within
// 32..255 (so every Latin-1 character reads back as written); characters up to 31 stay unchanged. With
// `base64` the result is encoded with Encode64 (and decoded before unscrambling). An empty key leaves the
// text as it is (apart from the base-64 coding).
std::string ScrambleString(std::string_view text, std::string_view key, bool base64);
std::string UnscrambleString(std::string_view text, std::string_view key, bool base64);

// The three steps, on code points; `key` must not be empty.
std::u32string ScrambleAddKey(const std::u32string& text, const std::u32string& key);
std::u32string ScrambleXorKey(const std::u32string& text, const std::u32string& key);
std::u32string ScrambleSubtractKey(const std::u32string& text, const std::u32string& key);

// --- word-key scrambler ----------------------------------------------------------------------------
// Uses the low 8 bits of every character; the result has as many characters as the text, each 0..255 (held
// as UTF-8 like every text). Texts of any length are scrambled completely.
std::string ScrambleWithWordKey(std::string_view text, std::uint16_t key);
std::string UnscrambleWithWordKey(std::string_view text, std::uint16_t key);

} // namespace hl
