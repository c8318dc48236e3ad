/*
 * Walks byte strings one UTF-8 sequence at a time, with sequenceLength as the single judge of what
 * is well formed. On a result of 0, isValidUtf8 stops, repairUtf8 and clipForMessage substitute
 * U+FFFD, and quoteForMessage writes a hex escape.
 */
#include "state/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace drovan {

namespace {

// Length of the well-formed sequence starting at text[i], or 0 when it is ill-formed.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
  // Needs i < text.size(), since the lead byte is read unchecked.
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // Allowed range of the second byte, narrowed below for some leads. ED A0 80 would encode
  // surrogate U+D800: high becomes 0x9F, A0 exceeds it, and the result is 0.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  // Must come before the reads below, which would run past the end of a truncated sequence.
  if (text.size() - i < length) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<std::uint8_t>(text[i]) < 0x80) {  // most stored text is ASCII
      ++i;
      continue;
    }
    const std::size_t n = sequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string repairUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = sequenceLength(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string quoteForMessage(std::string_view text, std::size_t limit) {
  std::string out = "'";
  std::size_t i = 0;
  // Here limit counts input bytes and is tested between sequences, so a multi-byte character is
  // never split.
  for (; i < text.size() && i < limit;) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    const std::size_t n = sequenceLength(text, i);
    if (n > 1) {
      out.append(text.substr(i, n));
      i += n;
    } else if (n == 1 && c >= 0x20 && c != 0x7F && c != '\'' && c != '\\') {
      out += static_cast<char>(c);
      ++i;
    } else {
      // Holds four characters and the terminator, such as \x0A for a newline.
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
      ++i;
    }
  }
  out += "'";
  if (i < text.size()) out += "...";
  return out;
}

std::string clipForMessage(std::string_view text, std::size_t limit) {
  std::string out;
  std::size_t i = 0;
  // Here limit is measured on the output, so a U+FFFD counts as three bytes, and the last sequence
  // may overshoot by up to three.
  while (i < text.size() && out.size() < limit) {
    const std::size_t n = sequenceLength(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else if (n == 1 && (static_cast<std::uint8_t>(text[i]) < 0x20 || text[i] == 0x7F)) {
      out += ' ';
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  if (i < text.size()) out += "...";
  return out;
}

}  // namespace drovan
