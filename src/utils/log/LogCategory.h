#pragma once

#include <cstdint>

// Category bits of a log call; a call's mask is the OR of one or more of them.
namespace LogCategory {
constexpr std::uint32_t NONE = 0;
constexpr std::uint32_t GENERAL = 1u << 0;
constexpr std::uint32_t INFO = 1u << 1;
constexpr std::uint32_t WARNING = 1u << 2;
constexpr std::uint32_t ERROR = 1u << 3;
constexpr std::uint32_t DEBUG = 1u << 4;
constexpr std::uint32_t LOG = 1u << 5;
constexpr std::uint32_t DATA = 1u << 6;
constexpr std::uint32_t NETWORK = 1u << 7;
constexpr std::uint32_t COMMAND_HANDLER = 1u << 8;
constexpr std::uint32_t CONSTRUCTOR = 1u << 9;
constexpr std::uint32_t MAIN = 1u << 10;
constexpr std::uint32_t EVENT_HANDLER = 1u << 11;
constexpr std::uint32_t SETTER = 1u << 12;
constexpr std::uint32_t GETTER = 1u << 13;
constexpr std::uint32_t COMMAND = 1u << 14;
constexpr std::uint32_t DISPLAY = 1u << 15;
constexpr std::uint32_t ALL = 65535;
} // namespace LogCategory
