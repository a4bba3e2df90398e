#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Feeds arbitrary bytes through the whole receiving side of the server link: zero-byte framing
// (in chunks the input chooses), UTF-8 decoding, packet unwrapping (plain and enciphered), part
// ordering, the command factory (including a class whose conversion can fail), dispatch and the
// redaction of log lines. Used by the libFuzzer target and by the deterministic driver below.
// raised, when given, receives "name(first parameter)" of every command raised from the socket
// (not from the replay of the whole input that follows), in order.
void fuzzServerLinkOneInput(const std::uint8_t* data, std::size_t size, std::vector<std::string>* raised = nullptr);

// Deterministic random-input driver for compilers without libFuzzer: `iterations` inputs from a
// fixed seed (random bytes and mutated valid packets), stopping early after maxMillis.
// Returns the number of inputs run.
int runServerLinkFuzzing(std::uint64_t seed, int iterations, int maxMillis);
