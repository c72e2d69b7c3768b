#pragma once
#include <QList>
#include <algorithm>

// The middle value of the samples (the upper one of an even count), 0 for none.
template <class T> double median(QList<T> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.isEmpty() ? 0 : double(samples.at(samples.size() / 2));
}
