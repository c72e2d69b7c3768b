#pragma once
#include <QMetaObject>
#include <functional>

// Runs a test object's functions each in a process of its own, so that every function starts
// from a fresh data folder and fresh singletons, whatever the functions before it left behind.
// A command line that names functions (or asks for a listing) runs here, in this process.
// runHere makes the application object itself: none may exist before run().
namespace TestRunner {
int run(int argc, char **argv, const QMetaObject &tests, const std::function<int(int, char **)> &runHere);
}
