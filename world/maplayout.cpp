// The world map's arrangement: exit grids first, then a layered placement of the grids.
#include "world/maplayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace {

constexpr double kGap = 0.5;  // between groups, so that no two of them look joined by exits

// dx and dy are the step to the neighbour's cell. Rows grow downwards, so north is -1.
struct Side {
    LinkKind kind, opposite;
    int dx, dy;
};
constexpr Side kSides[] = {{LinkKind::North, LinkKind::South, 0, -1},
                           {LinkKind::South, LinkKind::North, 0, 1},
                           {LinkKind::West, LinkKind::East, -1, 0},
                           {LinkKind::East, LinkKind::West, 1, 0}};

}  // namespace

std::vector<MapGroup> ExitGroups(const clsLinkGraph& graph) {
    const int count = graph.LastBoard() + 1;
    // -1 marks a board that has no group yet; the value is also the test that keeps a board out of
    // a second group.
    std::vector<int> groupOf(static_cast<size_t>(std::max(count, 0)), -1);
    std::vector<int> seeds;
    // Seeding with the start board first makes its group number 0. It comes up again in the plain
    // count below, where the seed check skips it.
    if (graph.Exists(graph.StartBoard())) seeds.push_back(graph.StartBoard());
    for (int b = 0; b < count; ++b) seeds.push_back(b);

    std::vector<MapGroup> groups;
    for (int seed : seeds) {
        if (groupOf[static_cast<size_t>(seed)] >= 0) continue;
        const int id = static_cast<int>(groups.size());
        MapGroup g;
        // The cells in use by coordinate, so that two boards of one group can never land on the
        // same one.
        std::map<std::pair<int, int>, int> taken;
        // The only place that adds a board. Boards and Cells grow together, so index i means the
        // same board in both.
        auto place = [&](int b, int c, int r) {
            groupOf[static_cast<size_t>(b)] = id;
            g.Boards.push_back(b);
            g.Cells.emplace_back(c, r);
            taken[{c, r}] = b;
        };
        place(seed, 0, 0);
        // Boards doubles as the queue of a breadth-first walk and grows while it is read. That is
        // why the loop uses an index and the cell is copied: a push may move the vectors' storage.
        for (size_t i = 0; i < g.Boards.size(); ++i) {
            const int from = g.Boards[i];
            const auto [c, r] = g.Cells[i];
            for (const Side& s : kSides) {
                const int to = graph.Exit(from, s.kind);
                // Exit gives 0 for a missing board, so any other value is a valid index into
                // groupOf.
                if (to == 0 || to == from || groupOf[static_cast<size_t>(to)] >= 0) continue;
                const int back = graph.Exit(to, s.opposite);
                // The opposite exit must lead back or be unset. If it names a third board, the two
                // cannot sit side by side without contradicting one of the exits.
                if (back != 0 && back != from) continue;
                // A board turned away here is not lost: another neighbour may still place it, or
                // it later seeds a group of its own.
                if (taken.count({c + s.dx, r + s.dy})) continue;
                place(to, c + s.dx, r + s.dy);
            }
        }
        // Zero is a correct start for all four, because the seed sits at (0, 0). Cells (0,0),
        // (-1,0) and (0,1) give minC = -1 and shift to (1,0), (0,0) and (1,1), making 2 columns
        // and 2 rows.
        int minC = 0, minR = 0, maxC = 0, maxR = 0;
        for (const auto& [c, r] : g.Cells) {
            minC = std::min(minC, c);
            minR = std::min(minR, r);
            maxC = std::max(maxC, c);
            maxR = std::max(maxR, r);
        }
        for (auto& [c, r] : g.Cells) {
            c -= minC;
            r -= minR;
        }
        g.Columns = maxC - minC + 1;
        g.Rows = maxR - minR + 1;
        groups.push_back(std::move(g));
    }
    return groups;
}

std::vector<MapPoint> LayOutMap(const clsLinkGraph& graph) {
    const int count = graph.LastBoard() + 1;
    std::vector<MapPoint> out(static_cast<size_t>(std::max(count, 0)));
    if (count <= 0) return out;
    const std::vector<MapGroup> groups = ExitGroups(graph);
    const size_t n = groups.size();
    std::vector<int> groupOf(static_cast<size_t>(count));
    for (size_t g = 0; g < n; ++g)
        for (int b : groups[g].Boards) groupOf[static_cast<size_t>(b)] = static_cast<int>(g);

    // Links between groups: forward for the layers, both ways for the order within a layer.
    std::vector<std::set<int>> next(n), near(n);
    for (int b = 0; b < count; ++b)
        for (const BoardLink& l : graph.Links(b)) {
            if (!graph.Exists(l.To)) continue;
            const int f = groupOf[static_cast<size_t>(b)], t = groupOf[static_cast<size_t>(l.To)];
            // A link inside a group says nothing about where the group goes relative to others.
            if (f == t) continue;
            next[static_cast<size_t>(f)].insert(t);
            near[static_cast<size_t>(f)].insert(t);
            near[static_cast<size_t>(t)].insert(f);
        }

    // Layers by distance from the start (and title) groups; what they do not reach follows,
    // each unreached group starting a walk of its own.
    std::vector<int> depth(n, -1);
    // Shared by all the walks, so that each later one starts below everything already placed.
    int deepest = -1;
    // Goes level by level, so a group gets its shortest distance from the roots. Groups that
    // already have a depth keep it, which also covers start and title boards in the same group.
    auto walk = [&](std::vector<int> roots, int d) {
        std::vector<int> level;
        for (int r : roots)
            if (depth[static_cast<size_t>(r)] < 0) {
                depth[static_cast<size_t>(r)] = d;
                level.push_back(r);
            }
        while (!level.empty()) {
            deepest = std::max(deepest, d);
            std::vector<int> following;
            for (int g : level)
                for (int t : next[static_cast<size_t>(g)])
                    if (depth[static_cast<size_t>(t)] < 0) {
                        depth[static_cast<size_t>(t)] = d + 1;
                        following.push_back(t);
                    }
            level = std::move(following);
            ++d;
        }
    };
    std::vector<int> roots;
    if (graph.Exists(graph.StartBoard())) roots.push_back(groupOf[static_cast<size_t>(graph.StartBoard())]);
    roots.push_back(groupOf[0]);
    walk(roots, 0);
    // If the first walk ended at depth 2, the next unreached group starts at 3, and what it links
    // to follows from 4.
    for (size_t g = 0; g < n; ++g)
        if (depth[g] < 0) walk({static_cast<int>(g)}, deepest + 1);

    std::vector<std::vector<int>> layers(static_cast<size_t>(deepest + 1));
    size_t slots = 0;
    int widest = 1;
    for (size_t g = 0; g < n; ++g) {
        layers[static_cast<size_t>(depth[g])].push_back(static_cast<int>(g));
        // Counts the whole rectangle of the group, empty cells included, since that is the room it
        // takes up.
        slots += static_cast<size_t>(groups[g].Columns * groups[g].Rows);
        widest = std::max(widest, groups[g].Columns);
    }
    // With 30 slots the root is about 5.48, times 1.6 about 8.76, so the limit is 9. It never
    // falls below 6 or below the widest group.
    const double rowLimit = std::max({6.0, std::ceil(std::sqrt(static_cast<double>(slots)) * 1.6),
                                      static_cast<double>(widest)});

    // NaN marks a group that has no place yet, which is how the averaging below skips neighbours
    // in this and later layers.
    std::vector<double> centre(n, std::numeric_limits<double>::quiet_NaN());
    double y = 0;
    for (std::vector<int>& layer : layers) {
        // Under the groups that link to it, so that the lines between layers stay short.
        std::vector<std::pair<double, int>> order;
        for (int g : layer) {
            double sum = 0;
            int k = 0;
            for (int o : near[static_cast<size_t>(g)])
                if (!std::isnan(centre[static_cast<size_t>(o)])) {
                    sum += centre[static_cast<size_t>(o)];
                    ++k;
                }
            // Neighbours centred at 2 and 5 give 3.5. A group with no placed neighbour gets
            // infinity and sorts last; a NaN key would break the ordering the sort relies on.
            order.emplace_back(k ? sum / k : std::numeric_limits<double>::infinity(), g);
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

        size_t i = 0;
        while (i < order.size()) {
            // One row of the layer: as many groups as fit in the row limit, centred on x = 0.
            size_t end = i;
            double width = 0;
            int height = 1;
            while (end < order.size()) {
                const MapGroup& g = groups[static_cast<size_t>(order[end].second)];
                const double w = width + (end > i ? kGap : 0) + g.Columns;
                // The first group is always accepted, so every pass advances. With a limit of 6,
                // widths 3 and 2 make 5.5 with the gap; another 2 would make 8 and starts a new
                // row.
                if (end > i && w > rowLimit) break;
                width = w;
                height = std::max(height, g.Rows);
                ++end;
            }
            // Centring each row on 0 makes centres comparable between layers of different widths.
            // A row of 5.5 starts at -2.75.
            double x = -width / 2;
            for (; i < end; ++i) {
                const int id = order[i].second;
                const MapGroup& g = groups[static_cast<size_t>(id)];
                for (size_t k = 0; k < g.Boards.size(); ++k)
                    out[static_cast<size_t>(g.Boards[k])] = {x + g.Cells[k].first, y + g.Cells[k].second};
                centre[static_cast<size_t>(id)] = x + g.Columns / 2.0;
                x += g.Columns + kGap;
            }
            y += height + kGap;
        }
    }

    // Centring left negative positions; one common shift brings the leftmost board to 0 and keeps
    // all distances.
    double minX = std::numeric_limits<double>::infinity();
    for (const MapPoint& p : out) minX = std::min(minX, p.X);
    for (MapPoint& p : out) p.X -= minX;
    return out;
}

uint64_t LinkFingerprint(const clsLinkGraph& graph) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    // Feeds the value in as four bytes, lowest first, so the result does not depend on the
    // machine's byte order.
    auto mix = [&h](int v) {
        for (int i = 0; i < 4; ++i) {
            h ^= static_cast<uint8_t>(v >> (8 * i));
            h *= 1099511628211ull;
        }
    };
    // Mixed in first so that adding a board without links still changes the result.
    mix(graph.LastBoard());
    for (int b = 0; b <= graph.LastBoard(); ++b)
        for (const BoardLink& l : graph.Links(b)) {
            // Stat number, cell and colour are left out: moving or recolouring a passage keeps the
            // fingerprint as long as the order of the links stays the same.
            mix(l.From);
            mix(static_cast<int>(l.Kind));
            mix(l.To);
        }
    return h;
}
