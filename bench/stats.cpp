// The benchmark table's arithmetic, for bench/run.sh:
//   tarvune_bench_stats row RESULTS KEY [FLOOR_KEY]   the median, spread and floor of KEY's values and their
//                                                     ratio, between bars
//   tarvune_bench_stats median                        the median of the numbers on standard input
//   tarvune_bench_stats percent NANOSECONDS SECONDS   CPU time over SECONDS as per cent of a core
//   tarvune_bench_stats interval FROM TO PRESENTS     the median time between presents from FROM to TO (ms)
//   tarvune_bench_stats latency KEYS PRESENTS         each key's latency to the frame that shows it (ms)
// RESULTS holds "key value" lines; KEYS "nanoseconds arrow" lines; PRESENTS
// "nanoseconds x y" lines, the figure's corner in each presented frame.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::vector<double> values_of(const char* path, const std::string& key) {
    std::ifstream in(path);
    std::vector<double> v;
    std::string k;
    double x;
    while (in >> k >> x)
        if (k == key) v.push_back(x);
    return v;
}

std::string figure(double x) {
    char s[32];
    std::snprintf(s, sizeof s, "%.3g", x);
    return s;
}

int row(int argc, char** argv) {
    const std::vector<double> v = values_of(argv[2], argv[3]);
    std::string median_, spread, floor_, ratio;
    if (!v.empty()) median_ = figure(median(v));
    if (v.size() > 1)
        spread = figure(*std::min_element(v.begin(), v.end())) + "–" + figure(*std::max_element(v.begin(), v.end()));
    if (argc > 4) {
        const std::vector<double> floor = values_of(argv[2], argv[4]);
        if (!floor.empty()) floor_ = figure(median(floor));
        if (!v.empty() && !floor.empty() && median(floor) > 0) ratio = figure(median(v) / median(floor));
    }
    std::printf("%s|%s|%s|%s\n", median_.c_str(), spread.c_str(), floor_.c_str(), ratio.c_str());
    return 0;
}

struct Present {
    double at;
    int x, y;
};

int latency(const char* keys_path, const char* presents_path) {
    std::ifstream keys(keys_path), presents(presents_path);
    std::vector<Present> shown;
    for (Present p; presents >> p.at >> p.x >> p.y;) shown.push_back(p);
    double at;
    std::string way;
    while (keys >> at >> way) {
        for (std::size_t i = 1; i < shown.size(); ++i) {
            if (shown[i].at < at || shown[i].x < 0 || shown[i - 1].x < 0) continue;
            const int dx = shown[i].x - shown[i - 1].x, dy = shown[i].y - shown[i - 1].y;
            if ((way == "Right" && dx > 0) || (way == "Left" && dx < 0) || (way == "Up" && dy < 0) ||
                (way == "Down" && dy > 0)) {
                if (shown[i].at - at < 500e6) std::printf("%g\n", (shown[i].at - at) / 1e6);
                break;
            }
        }
    }
    return 0;
}

int interval(double from, double to, const char* presents_path) {
    std::ifstream presents(presents_path);
    std::vector<double> gaps;
    double last = 0;
    for (Present p; presents >> p.at >> p.x >> p.y;) {
        if (p.at < from || p.at >= to) continue;
        if (last) gaps.push_back((p.at - last) / 1e6);
        last = p.at;
    }
    if (!gaps.empty()) std::printf("%g\n", median(gaps));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "row" && argc >= 4) return row(argc, argv);
    if (what == "median") {
        std::vector<double> v;
        for (double x; std::scanf("%lf", &x) == 1;) v.push_back(x);
        if (!v.empty()) std::printf("%g\n", median(v));
        return 0;
    }
    if (what == "percent" && argc == 4) {
        std::printf("%.3g\n", 100 * std::stod(argv[2]) / 1e9 / std::stod(argv[3]));
        return 0;
    }
    if (what == "interval" && argc == 5) return interval(std::stod(argv[2]), std::stod(argv[3]), argv[4]);
    if (what == "latency" && argc == 4) return latency(argv[2], argv[3]);
    std::fprintf(stderr, "usage: see bench/stats.cpp\n");
    return 2;
}
