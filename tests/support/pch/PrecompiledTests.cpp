// The unit that the test programs' shared precompiled headers are built with.
