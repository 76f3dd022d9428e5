#pragma once

// Clock readings are seconds since local midnight and start again from 0 at
// midnight. Every elapsed time goes through here so that a wait or a game that
// crosses midnight still measures its true length.
inline constexpr double SecondsPerDay = 86400.0;

// Seconds from reading `from` to reading `to`, taking at most one midnight
// between them into account.
double SecondsBetween(double from, double to);
