// frame-motion: how much consecutive frames of a capture differ, to see
// whether motion is continuous. Reads DIR/frame_NNNNNN.png for frames FIRST
// to END − 1 (demo-capture --frames) and prints, for the region given (the
// whole picture by default), the mean absolute difference of each pair of
// consecutive frames (0 .. 255, averaged over the region's red, green and
// blue), then a summary: the pairs, how many held the picture (a difference
// under 1 % of the largest), the mean over the pairs that moved, and how
// even the motion is (the spread of the moving pairs' differences, as a
// fraction of their mean).
//   frame-motion DIR FIRST END [X Y WIDTH HEIGHT] [--each]
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

Picture readPng(const std::string& path) {
    Picture picture;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return picture;
    png.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(png.width);
    picture.height = static_cast<int>(png.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, picture.rgba.data(), 0, nullptr) == 0) return {};
    return picture;
}

struct Region {
    int x = 0, y = 0, width = 0, height = 0;  // pixels; width 0: the whole picture
};

/// Mean absolute difference of red, green and blue over the region.
double difference(const Picture& a, const Picture& b, const Region& r) {
    double sum = 0.0;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            for (int c = 0; c < 3; ++c) sum += std::abs(a.rgba[i + c] - b.rgba[i + c]);
        }
    }
    return sum / (3.0 * r.width * r.height);
}

std::string framePath(const std::string& dir, long k) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06ld.png", k);
    return dir + name;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool each = std::find(args.begin(), args.end(), "--each") != args.end();
    args.erase(std::remove(args.begin(), args.end(), "--each"), args.end());
    if (args.size() != 3 && args.size() != 7) {
        std::fprintf(stderr, "usage: frame-motion DIR FIRST END [X Y WIDTH HEIGHT] [--each]\n");
        return 2;
    }
    const std::string dir = args[0];
    const long first = std::atol(args[1].c_str());
    const long end = std::atol(args[2].c_str());
    Region region;
    if (args.size() == 7)
        region = {std::atoi(args[3].c_str()), std::atoi(args[4].c_str()),
                  std::atoi(args[5].c_str()), std::atoi(args[6].c_str())};
    std::vector<double> pairs;
    Picture before = readPng(framePath(dir, first));
    if (before.width == 0) {
        std::fprintf(stderr, "frame-motion: cannot read %s\n", framePath(dir, first).c_str());
        return 1;
    }
    if (region.width == 0) region = {0, 0, before.width, before.height};
    if (region.x < 0 || region.y < 0 || region.x + region.width > before.width ||
        region.y + region.height > before.height) {
        std::fprintf(stderr, "frame-motion: the region lies outside the %dx%d picture\n",
                     before.width, before.height);
        return 2;
    }
    for (long k = first + 1; k < end; ++k) {
        Picture now = readPng(framePath(dir, k));
        if (now.width != before.width || now.height != before.height) {
            std::fprintf(stderr, "frame-motion: cannot read %s\n", framePath(dir, k).c_str());
            return 1;
        }
        pairs.push_back(difference(before, now, region));
        if (each) std::printf("%ld %.3f\n", k, pairs.back());
        before = std::move(now);
    }
    const double largest = pairs.empty() ? 0.0 : *std::max_element(pairs.begin(), pairs.end());
    std::vector<double> moving;
    for (const double d : pairs)
        if (d >= 0.01 * largest && d > 0.0) moving.push_back(d);
    double mean = 0.0, spread = 0.0;
    for (const double d : moving) mean += d;
    if (!moving.empty()) mean /= static_cast<double>(moving.size());
    for (const double d : moving) spread += (d - mean) * (d - mean);
    if (moving.size() > 1) spread = std::sqrt(spread / static_cast<double>(moving.size() - 1));
    std::printf("pairs %zu held %zu moving-mean %.3f spread %.2f\n", pairs.size(),
                pairs.size() - moving.size(), mean, mean > 0.0 ? spread / mean : 0.0);
    return 0;
}
