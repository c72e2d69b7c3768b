#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

#include "platform/ui/IndexPath.h"

// The cells of a scrolling list: a factory per reuse identifier, the cells shown at their index
// paths, and the cells out of view waiting to be handed out again. Shared by TableView and
// CollectionView so both reuse cells the same way.
template <typename Cell> class ReusableCellPool {
public:
    using Factory = std::function<Cell *()>;

    void registerCell(const QString &reuseIdentifier, Factory factory) {
        m_factories.insert(reuseIdentifier, std::move(factory));
    }

    // A pooled cell (after its prepareForReuse) or a new hidden one from the factory, parented to
    // owner; nullptr for an unknown identifier.
    Cell *dequeue(const QString &reuseIdentifier, QWidget *owner) {
        auto it = m_pool.find(reuseIdentifier);
        if (it != m_pool.end() && !it->isEmpty()) {
            Cell *cell = it->takeLast();
            cell->prepareForReuse();
            return cell;
        }
        auto factory = m_factories.find(reuseIdentifier);
        if (factory == m_factories.end())
            return nullptr;
        Cell *cell = (*factory)();
        if (cell) {
            cell->setReuseIdentifier(reuseIdentifier);
            cell->setParent(owner);
            cell->hide();
        }
        return cell;
    }

    // Every shown cell goes back to its pool.
    void recycleAll() {
        for (Cell *cell : std::as_const(m_visible))
            recycle(cell);
        m_visible.clear();
    }

    // Keeps the shown cells whose index paths are wanted (pairs of path and anything), recycles the rest.
    template <typename Wanted> void keepOnly(const Wanted &wanted) {
        QHash<IndexPath, Cell *> keep;
        for (const auto &entry : wanted) {
            if (Cell *cell = m_visible.take(entry.first))
                keep.insert(entry.first, cell);
        }
        recycleAll();
        m_visible = keep;
    }

    void show(const IndexPath &indexPath, Cell *cell) { m_visible.insert(indexPath, cell); }
    Cell *cell(const IndexPath &indexPath) const { return m_visible.value(indexPath); }
    const QHash<IndexPath, Cell *> &shown() const { return m_visible; }

    IndexPath indexPathFor(const Cell *cell) const {
        for (auto it = m_visible.begin(); it != m_visible.end(); ++it) {
            if (it.value() == cell)
                return it.key();
        }
        return {};
    }

    QList<IndexPath> indexPaths() const {
        QList<IndexPath> paths = m_visible.keys();
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // In index path order.
    QList<Cell *> cells() const {
        QList<Cell *> list;
        for (const IndexPath &ip : indexPaths())
            list.append(m_visible.value(ip));
        return list;
    }

    // Cell widgets alive: shown ones plus the pools.
    int liveCount() const {
        int n = int(m_visible.size());
        for (const auto &pool : m_pool)
            n += int(pool.size());
        return n;
    }

private:
    void recycle(Cell *cell) {
        cell->hide();
        cell->setHighlighted(false);
        if (cell->reuseIdentifier().isEmpty()) {
            cell->deleteLater();
            return;
        }
        m_pool[cell->reuseIdentifier()].append(cell);
    }

    QHash<QString, Factory> m_factories;
    QHash<QString, QList<Cell *>> m_pool;
    QHash<IndexPath, Cell *> m_visible;
};
