#include "export/place_documents.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "export/formats.h"
#include "export/local_time_text.h"

namespace quorvale::exporting {

namespace {

// As writeExport: a year of days at a time, the page all of them at once,
// and what a place being made may hold.
constexpr int daysOfAChunk = 366;
constexpr std::size_t heldBytesOfAPlace = 1 << 21;
// The text built and not yet written that waits between the two threads.
constexpr std::size_t waitingBytes = 1 << 23;

struct Chunk {
    std::size_t index = 0;  // the place's
    std::string text;
};

// The chunks from the building to the writing, in order; the building waits
// while too much is waiting, the writing while nothing is.
class ChunkQueue {
  public:
    void push(Chunk chunk) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return bytes_ < waitingBytes || abandoned_; });
        if (abandoned_) return;
        bytes_ += chunk.text.size();
        chunks_.push_back(std::move(chunk));
        changed_.notify_all();
    }
    // The next chunk; none once the building has ended and all are taken.
    std::optional<Chunk> pop() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !chunks_.empty() || closed_; });
        if (chunks_.empty()) return std::nullopt;
        Chunk chunk = std::move(chunks_.front());
        chunks_.pop_front();
        bytes_ -= chunk.text.size();
        changed_.notify_all();
        return chunk;
    }
    void close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }
    // The writing has stopped: what is waiting and what comes is dropped.
    void abandon() {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        chunks_.clear();
        bytes_ = 0;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Chunk> chunks_;
    std::size_t bytes_ = 0;
    bool closed_ = false;
    bool abandoned_ = false;
};

// Thrown out of the document of the place whose building failed.
struct PlaceNotBuilt {};

}  // namespace

RunEnd writePlaceDocuments(const ExportPlan& plan, const DocumentInfo& info, const PlaceFile& file,
                           const std::function<void(const BatchProgress&)>& progress) {
    const Request& request = plan.request;
    const std::size_t count = request.places.size();
    const Writer& writer = formatEntry(request.format).writer;
    const int chunkDays = request.format == Format::html
                              ? events::daysBetween(request.from, request.to) + 1
                              : daysOfAChunk;
    std::vector<DocumentInfo> infos(count, info);
    for (std::size_t i = 0; i < count; ++i) {
        infos[i].severalPlaces = false;
        infos[i].placeName = request.places[i].name;
    }
    // The places' days as every run builds them: on one sky, filtered, with
    // their tides.
    const RunDays run = runDaysOf(plan);

    std::atomic<bool> stopping{false};
    ChunkQueue queue;
    // Set by the building before it closes the queue.
    bool built = false;
    std::string whyNotBuilt;
    std::size_t failed = 0;
    std::exception_ptr error;

    const auto make = [&](std::size_t i, const EmitChunk& emit) {
        if (stopping) return PlaceEnd{false, "stopped"};
        std::ostringstream text;
        const auto handOn = [&] {
            std::string chunk = std::move(text).str();
            text.str({});
            if (!chunk.empty()) emit(std::move(chunk));
        };
        std::optional<PlaceRecord> facts;
        std::optional<PlaceWriting> writing;
        for (events::LocalDate from = request.from; !(request.to < from);
             from = events::addDays(from, chunkDays)) {
            if (stopping) return PlaceEnd{false, "stopped"};
            const events::LocalDate last = events::addDays(from, chunkDays - 1);
            PlaceBuild build = buildPlaceDays(run, i, from, request.to < last ? request.to : last);
            if (!build.record) return PlaceEnd{false, build.whyNot};
            if (!facts) {
                facts = *build.record;
                facts->days.clear();
                writing.emplace(PlaceWriting{text, infos[i], *facts, 0, {}});
                writer.placeBegin(*writing);
            }
            for (const DayRecord& day : build.record->days) writer.day(*writing, day);
            if (request.format != Format::html) handOn();
        }
        writer.placeEnd(*writing);
        handOn();
        return PlaceEnd{true, {}};
    };
    std::thread building([&] {
        try {
            built = streamInOrder(
                count, batchWorkers(count, plan.jobs), heldBytesOfAPlace, make,
                [&](std::size_t i, const std::string& chunk) {
                    queue.push({i, chunk});
                },
                progress, whyNotBuilt, failed);
        } catch (...) {
            error = std::current_exception();
        }
        queue.close();
    });
    // The building stops and is waited for however the writing ends.
    struct Join {
        std::thread& thread;
        std::atomic<bool>& stopping;
        ChunkQueue& queue;
        ~Join() {
            stopping = true;
            queue.abandon();
            thread.join();
        }
    } join{building, stopping, queue};

    RunEnd end;
    std::optional<Chunk> ahead;  // a chunk of a later place, read already
    for (std::size_t i = 0; i < count; ++i) {
        bool ended = false;  // the building ended before this place's end was seen
        const PlaceDocument document = [&](std::ostream& out) {
            writer.begin(out, infos[i]);
            for (;;) {
                if (!ahead) ahead = queue.pop();
                if (!ahead) {
                    ended = true;
                    break;
                }
                if (ahead->index != i) break;
                out << ahead->text;
                ahead.reset();
            }
            // The queue is closed: the building's results are set.
            if (ended && (error || (!built && failed <= i))) throw PlaceNotBuilt{};
            writer.end(out, infos[i]);
        };
        std::string whyNot;
        try {
            if (!file(i, document, whyNot)) {
                end.whyNot = whyNot;
                return end;
            }
        } catch (const PlaceNotBuilt&) {
            if (error) std::rethrow_exception(error);
            end.whyNot = request.places[failed].name + ": " + whyNotBuilt;
            return end;
        }
        end.begun = true;
    }
    end.done = true;
    return end;
}

}  // namespace quorvale::exporting
