/*
 * Subtracts two clock readings, wrapping once past midnight.
 */
#include "runtime/clock.h"

double SecondsBetween(double from, double to)
{
    const double difference = to - from;
    // From 86390 to 5, -86385 becomes 15.
    return difference < 0 ? difference + SecondsPerDay : difference;
}
