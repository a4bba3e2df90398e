#pragma once

#include <QByteArray>
#include <cstddef>

// The bytes of a string literal, embedded zero bytes included (the literal's own end excluded).
template <std::size_t N> QByteArray bytesOf(const char (&literal)[N])
{
    return QByteArray(literal, qsizetype(N - 1));
}
