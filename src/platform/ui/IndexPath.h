/*
 * A plain pair of section and row that can be compared, sorted, hashed and carried in a QVariant.
 */
#pragma once
#include <QHashFunctions>
#include <QMetaType>

// A row (table) or item (collection) in a section.
struct IndexPath {
    // The -1 defaults make a fresh path invalid; isValid checks no upper bound.
    int section = -1;
    int row = -1;

    int item() const { return row; }
    bool isValid() const { return section >= 0 && row >= 0; }
    friend bool operator==(const IndexPath &a, const IndexPath &b) = default;
    friend bool operator<(const IndexPath &a, const IndexPath &b) {
        // Section decides first: (0, 9) sorts before (1, 0).
        return a.section != b.section ? a.section < b.section : a.row < b.row;
    }
    friend size_t qHash(const IndexPath &p, size_t seed = 0) { return qHashMulti(seed, p.section, p.row); }
};
Q_DECLARE_METATYPE(IndexPath)
