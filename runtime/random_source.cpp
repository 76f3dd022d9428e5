// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/random_source.h"

#include <bit>
#include <cstdint>

void RandomSource::Reseed(float seed)
{
    // The seed's bit pattern, so that clock readings a fraction apart start
    // different sequences.
    generator_.seed(std::bit_cast<std::uint32_t>(seed));
}

float RandomSource::NextFraction()
{
    constexpr float scale = 1.0F / 16777216.0F; // 2^-24
    return static_cast<float>(generator_() >> 8U) * scale;
}
