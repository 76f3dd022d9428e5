// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <random>

// The game's pseudo-random sequence. The same seed always gives the same
// fractions, so a deal can be pinned in a test by its clock reading.
class RandomSource {
public:
    explicit RandomSource(float seed = 0.0F) { Reseed(seed); }

    void Reseed(float seed);
    // Uniform in [0, 1), a whole multiple of 2^-24, so exact as a single.
    float NextFraction();

private:
    std::mt19937 generator_;
};
