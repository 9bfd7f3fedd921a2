/*
 * Queues named painting jobs, then runs them on several threads to produce sprites with their
 * images. The Add methods store the sprite fields known up front; Paint takes size and border from
 * each painter's result. Results keep the order of the jobs, whichever thread finishes first.
 */
#include "game/art/ArtRegistrar.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

namespace hexpop {

void ArtRegistrar::Add(const std::string& name, std::function<hx::Image()> make, float ppu,
                       hx::Vec2 pivot) {
    AddWithBorder(
        name, [make = std::move(make)](int&) { return make(); }, ppu, pivot);
}

void ArtRegistrar::AddWithBorder(const std::string& name, Painter paint, float ppu,
                                 hx::Vec2 pivot) {
    hx::Sprite s;
    s.name = name;
    s.x = s.y = 0;
    s.pixelsPerUnit = ppu;
    s.pivot = pivot;
    jobs.push_back({s, std::move(paint)});
}

std::vector<std::string> ArtRegistrar::Names() const {
    std::vector<std::string> names;
    for (const Job& job : jobs) names.push_back(job.sprite.name);
    return names;
}

std::vector<CachedSprite> ArtRegistrar::Paint() const {
    std::vector<CachedSprite> out(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add gives each index to one thread, so writes to out need no lock. Painters run
        // concurrently and must not share unsynchronised state.
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            int border = 0;
            hx::Image img = jobs[i].paint(border);
            hx::Sprite s = jobs[i].sprite;
            s.w = static_cast<float>(img.width);
            s.h = static_cast<float>(img.height);
            s.borderL = s.borderR = s.borderT = s.borderB = static_cast<float>(border);
            out[i] = {s, std::move(img)};
        }
    };
    // hardware_concurrency may return 0, hence the max. Three jobs on 16 cores give 3 workers: two
    // threads plus the caller.
    const size_t workers =
        std::min<size_t>({jobs.size(), 8, std::max(1u, std::thread::hardware_concurrency())});
    std::vector<std::thread> threads;
    for (size_t t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    return out;
}

}  // namespace hexpop
