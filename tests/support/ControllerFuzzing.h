#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>

// A hostile server against the whole controller stack: the fake transport, the command proxy,
// the packet protocol, the command factory and the users, games and chat controllers built in
// the application's order, with the model and a recording main view in the registry.
//
// One sequence is a fresh stack and a run of steps drawn from one seed: mostly well-formed
// server commands of every incoming name (ids of known games and users, legal moves on the
// running boards, restores built from legal games), some hostile ones (fields off the board,
// seats out of range, huge, negative and missing values, broken and deep XML, control
// characters, repeats of moves and ends, castlings of moved kings, bad promotion letters,
// log-outs of the local player mid-game), interleaved with the local player's requests and
// clicks through the public controller and game API, frames of the board clocks and time on
// the game clocks. After every step the model is checked (see ControllerFuzzStats::failures).
struct ControllerFuzzOptions
{
    std::uint64_t seed = 1;
    int sequences = 300;
    // The index of the first sequence (to replay one sequence of a seed alone).
    int firstSequence = 0;
    int steps = 200;
    // The driver stops by itself after this much wall time (0: no cap). Never a test verdict.
    int maxMillis = 0;
    // Writes each step to stderr before it runs (to find the step of a crash).
    bool trace = false;
    // Stops at the first broken invariant.
    bool stopAtFirstFailure = false;
};

struct ControllerFuzzStats
{
    int sequences = 0;
    long long steps = 0;
    long long serverCommands = 0;
    long long localActions = 0;
    long long localMoves = 0;  // moves of the local player that the board took
    long long serverMoves = 0; // well-formed moves the server relayed
    long long computerFrames = 0;
    long long gamesStarted = 0;
    long long gamesEnded = 0;
    long long logLines = 0;
    long long removedInside = 0; // games removed by a listener of their own events
    // One entry per broken invariant: seed, sequence, step, what broke and the steps before it.
    QStringList failures;
    // Oddities the controllers allow as they are built (one server id held by two game records,
    // two users or rooms with one id, the main room destroyed by the server): by kind (ids and
    // numbers left out), how often and the first occurrence in the form above. Shown by the
    // driver; not a verdict.
    QMap<QString, QPair<long long, QString>> notes;
};

ControllerFuzzStats runControllerFuzzing(const ControllerFuzzOptions& options);
