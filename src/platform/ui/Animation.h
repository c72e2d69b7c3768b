#pragma once

// Every animation and animated transition takes its duration from here, so tests can set the
// scale to 0 and see end states at once.
class Animation {
public:
    // A duration in milliseconds, scaled.
    static int duration(int milliseconds);
    static void setScale(double scale);
    static double scale();
};
