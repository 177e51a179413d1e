/*
 * Serves GET requests over HTTP on one io_context shared by several threads, and shuts down in
 * stages on the first SIGTERM. handle settles the client's address, the method and the rate limit,
 * gets the answer, then counts and logs the request. The callbacks hold one Running object by
 * reference, so it has to outlive them. runServer opens the listener and arms the signal and log
 * waits before any thread runs the context; at the end it joins the threads and destroys leftover
 * handlers while the server still exists.
 */
#include "server/http_server.h"

#include <linux/filter.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <restinio/all.hpp>
#include <thread>

#include "server/rate_limit.h"
#include "server/request_log.h"

namespace quorvale::server {

namespace {

struct ServerTraits : public restinio::default_traits_t {
    // The max_parallel_connections setting in runServer takes effect only with this trait on.
    static constexpr bool use_connection_count_limiter = true;
};

using HttpServer = restinio::http_server_t<ServerTraits>;

// The io_context, with a way to destroy the work left in it (the handlers
// of connections still open, idle keep-alive ones from a balancer above all)
// while the server lives: each connection gives its place back to the
// server's count of connections as it goes, which must not be gone by then.
struct ServerContext : asio::io_context {
    // shutdown() is a protected member of asio's execution_context, hence the derived type. It
    // destroys pending handlers without calling them.
    void dropLeftWork() { shutdown(); }
};

// Nothing is copied: the view is good only while the request that owns the text lives.
std::string_view viewOf(restinio::string_view_t text) { return {text.data(), text.size()}; }

const char* reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 429:
            return "Too Many Requests";
        case 503:
            return "Service Unavailable";
        default:
            // A status without a case above gets this phrase whatever its number, so a new status
            // needs its own case.
            return "Internal Server Error";
    }
}

// The listener takes no new connection from now on (a filter dropping every
// packet it would get: a client's SYN is retried later and then refused),
// while those the kernel has already queued are still accepted.
void refuseNewConnections(int listener) {
    // A socket filter returns how many bytes of the packet to keep; 0 drops it whole.
    sock_filter dropAll = BPF_STMT(BPF_RET | BPF_K, 0);
    sock_fprog program{1, &dropAll};
    ::setsockopt(listener, SOL_SOCKET, SO_ATTACH_FILTER, &program, sizeof program);
}

// How long the queued connections are given to be accepted before the
// listener closes.
constexpr auto acceptQueueDrain = std::chrono::milliseconds(200);

// Wall time for log entries; it may jump when the system clock is set, so durations are not taken
// from it.
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Monotonic time for the token buckets, so that setting the system clock neither refills nor
// starves them.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

// State shared by all request handlers. inFlight is atomic because handlers and response callbacks
// change it on different threads.
struct Running {
    Service& service;
    const ServerSetting& setting;
    TokenBuckets buckets;
    std::atomic<long> inFlight{0};
};

// The client: the peer, or the last address X-Forwarded-For names when the
// peer is a trusted proxy.
std::string clientOf(const Running& running, const restinio::request_t& request) {
    std::string peer = request.remote_endpoint().address().to_string();
    for (const std::string& proxy : running.setting.trustedProxies) {
        // Compared as text, so a proxy has to be configured exactly as asio prints its address.
        if (proxy != peer) continue;
        const auto forwarded = request.header().opt_value_of("X-Forwarded-For");
        if (!forwarded) break;
        const std::string_view list = viewOf(*forwarded);
        const std::size_t comma = list.rfind(',');
        // Proxies append the address they saw, so only the last entry comes from the trusted peer;
        // earlier ones may be the client's own invention. From "a, b , c" this takes "c". An empty
        // last entry falls back to the peer.
        std::string last = trimmed(comma == std::string_view::npos ? list : list.substr(comma + 1));
        if (!last.empty()) return last;
        break;
    }
    return peer;
}

restinio::request_handling_status_t handle(Running& running, restinio::request_handle_t request) {
    const auto start = std::chrono::steady_clock::now();
    // Raised before any other work and lowered once the response has been written or has failed,
    // so the drain in runServer also waits for responses still being sent.
    ++running.inFlight;
    Answer a;
    const auto method = request->header().method();
    const std::string client = clientOf(running, *request);
    // OPTIONS and refused methods are settled before admit is called, so they take nothing from
    // the client's bucket.
    if (method == restinio::http_method_options()) {
        a.status = 204;
        a.route = "options";
    } else if (method != restinio::http_method_get()) {
        a = Answer{};
        a.status = 405;
        a.contentType = "application/json";
        a.body = "{\"error\":\"only GET is answered\"}\n";
        a.headers.emplace_back("Allow", "GET, OPTIONS");
    } else if (const int wait = admit(running.buckets, client, steadySeconds()); wait > 0) {
        // A positive wait means the bucket is empty; the same number of seconds goes into the body
        // and Retry-After.
        a.status = 429;
        a.contentType = "application/json";
        a.body = "{\"error\":\"too many requests; try again in " + std::to_string(wait) + " s\"}\n";
        a.headers.emplace_back("Retry-After", std::to_string(wait));
    } else {
        const auto& header = request->header();
        a = answer(running.service, Asked{viewOf(header.path()), viewOf(header.query()),
                                          viewOf(header.get_field_or("If-None-Match", ""))});
    }
    auto response = request->create_response(restinio::http_status_line_t{
        restinio::http_status_code_t{static_cast<std::uint16_t>(a.status)}, reasonOf(a.status)});
    response.append_header("Access-Control-Allow-Origin", "*");
    response.append_header("Access-Control-Allow-Methods", "GET, OPTIONS");
    response.append_header("Access-Control-Expose-Headers", "ETag, Retry-After");
    if (!a.contentType.empty()) response.append_header("Content-Type", a.contentType);
    for (const auto& [name, value] : a.headers) response.append_header(name, value);
    // Keep-alive clients are told to reconnect, which moves them elsewhere before the listener
    // closes.
    if (running.service.draining) response.connection_close();
    // Taken before the body is moved into the response, as the size is still needed for the log.
    const std::size_t bytes = a.body.size();
    response.set_body(std::move(a.body));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    countRequest(running.service.metrics, a.route, a.status, seconds);
    LogEntry entry;
    entry.time = wallSeconds();
    entry.route = a.route;
    entry.status = a.status;
    entry.bytes = bytes;
    // Seconds to whole microseconds, the fraction cut off: 0.25 s is logged as 250000.
    entry.microseconds = static_cast<long long>(seconds * 1e6);
    entry.where = a.where;
    if (running.setting.logAddresses) entry.client = client;
    queueLog(logLine(entry));
    // The error is ignored on purpose: a failed write ends the request as well, and a count left
    // up would hold the drain until its deadline.
    response.done([&running](const asio::error_code&) { --running.inFlight; });
    return restinio::request_accepted();
}

}  // namespace

bool parseListen(const std::string& text, ServerSetting& setting, std::string& whyNot) {
    // Set first, so that every early return below leaves the message in place; it is cleared only
    // on success. setting is untouched on failure.
    whyNot =
        "--listen must be ADDRESS:PORT, such as 127.0.0.1:8080 or [::1]:8080, not '" + text + "'";
    std::string host;
    std::string port;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return false;
        // For "[::1]:8080" the bracket closes at index 4: the host is the 3 characters from index
        // 1, the port all from index 6.
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        const std::size_t colon = text.rfind(':');
        // More than one colon means an IPv6 address without brackets, where the port could not be
        // told from the address.
        if (colon == std::string::npos || text.find(':') != colon) return false;
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    // Five digits at most keep the number at or below 99999, so the sum below cannot overflow.
    if (host.empty() || port.empty() || port.size() > 5) return false;
    long number = 0;
    for (const char c : port) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    // Port 0 passes: the system then picks a free port, which runServer reads back after binding.
    if (number > 65535) return false;
    // make_address takes only numeric addresses and looks no name up, so this one name is
    // translated by hand.
    if (host == "localhost") host = "127.0.0.1";
    asio::error_code error;
    asio::ip::make_address(host, error);
    if (error) return false;
    setting.address = host;
    setting.port = static_cast<unsigned short>(number);
    whyNot.clear();
    return true;
}

// Blocks until the server has ended. Returns 1 when it cannot listen, 130 after SIGINT or a second
// signal, and 0 after a completed drain.
int runServer(Service& service, const ServerSetting& setting) {
    Running running{service, setting, {}, {}};
    running.buckets.rate = setting.ratePerSecond;
    running.buckets.burst = setting.burst;
    // Declared before the server, so it is destroyed after it.
    ServerContext context;
    unsigned short bound = 0;
    int listener = -1;
    auto settings =
        restinio::server_settings_t<ServerTraits>{}
            .address(asio::ip::make_address(setting.address))
            .port(setting.port)
            .max_parallel_connections(setting.mostConnections)
            .read_next_http_message_timelimit(std::chrono::seconds(setting.readSeconds))
            .write_http_response_timelimit(std::chrono::seconds(setting.writeSeconds))
            .handle_request_timeout(std::chrono::seconds(setting.writeSeconds))
            .incoming_http_msg_limits(restinio::incoming_http_msg_limits_t{}
                                          .max_url_size(4096)
                                          .max_field_name_size(256)
                                          .max_field_value_size(4096)
                                          .max_field_count(64)
                                          .max_body_size(0))
            .acceptor_post_bind_hook([&bound, &listener](asio::ip::tcp::acceptor& acceptor) {
                // The hook runs while open_sync binds. The handle is kept for refuseNewConnections
                // and is good until close_sync.
                bound = acceptor.local_endpoint().port();
                listener = acceptor.native_handle();
            })
            .request_handler([&running](restinio::request_handle_t request) {
                return handle(running, std::move(request));
            });
    HttpServer server{restinio::external_io_context(context), std::move(settings)};
    try {
        // No thread has been started yet, so a failure can simply return.
        server.open_sync();
    } catch (const std::exception& error) {
        writeLog("quorvale: cannot listen on " + setting.address + ":" +
                 std::to_string(setting.port) + ": " + error.what() + "\n");
        return 1;
    }
    const bool six = setting.address.find(':') != std::string::npos;
    const std::string where =
        (six ? "[" + setting.address + "]" : setting.address) + ":" + std::to_string(bound);
    // Filled in only now because the port is not known before the bind; no request is handled
    // until context.run().
    if (service.setting.publicUrl.empty()) service.setting.publicUrl = "http://" + where;
    writeLog("{\"listening\":\"" + where + "\"}\n");

    int status = 0;
    asio::signal_set signals(context, SIGTERM, SIGINT);
    asio::steady_timer timer(context);
    std::function<void()> waitForRequests;
    const auto deadline = std::make_shared<std::chrono::steady_clock::time_point>();
    // Ends once no request has been in flight for two checks in a row, so
    // that a request read just as the listener closed is answered too.
    bool quiet = false;
    waitForRequests = [&] {
        const bool idle = running.inFlight == 0;
        // The first idle check only sets quiet; a second one 50 ms later stops the context. A busy
        // check in between starts the count again. The deadline ends the wait even when a request
        // never finishes.
        if ((idle && quiet) || std::chrono::steady_clock::now() > *deadline) {
            context.stop();
            return;
        }
        quiet = idle;
        timer.expires_after(std::chrono::milliseconds(50));
        timer.async_wait([&](const asio::error_code&) { waitForRequests(); });
    };
    signals.async_wait([&](const asio::error_code& error, int number) {
        if (error) return;
        if (number == SIGINT) {
            status = 130;
            context.stop();
            return;
        }
        // From here responses close their connections, but new ones are still accepted for
        // drainSeconds, giving a balancer time to notice.
        service.draining = true;
        writeLog("{\"draining\":" + std::to_string(setting.drainSeconds) + "}\n");
        // A second signal of either kind ends at once.
        signals.async_wait([&](const asio::error_code& again, int) {
            if (again) return;
            status = 130;
            context.stop();
        });
        timer.expires_after(std::chrono::seconds(setting.drainSeconds));
        timer.async_wait([&](const asio::error_code& cancelled) {
            if (cancelled) return;
            // The filter goes on before the listener closes: closing at once would reset
            // connections the kernel has queued but the server has not accepted.
            refuseNewConnections(listener);
            timer.expires_after(acceptQueueDrain);
            timer.async_wait([&](const asio::error_code& again) {
                if (again) return;
                // Ends accepting only; connections already open go on and are waited for below.
                server.close_sync();
                *deadline = std::chrono::steady_clock::now() +
                            std::chrono::seconds(setting.writeSeconds + setting.readSeconds);
                waitForRequests();
            });
        });
    });

    // The waiting log lines written every 100 ms.
    asio::steady_timer logTimer(context);
    std::function<void()> flushEvery;
    flushEvery = [&] {
        flushLog();
        logTimer.expires_after(std::chrono::milliseconds(100));
        logTimer.async_wait([&](const asio::error_code& error) {
            // A cancelled wait ends the chain.
            if (!error) flushEvery();
        });
    };
    flushEvery();

    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread runs the context too: a setting of 4 starts 3
    // threads, 0 or 1 starts none.
    for (unsigned i = 1; i < std::max(1u, setting.threads); ++i)
        threads.emplace_back([&context] { context.run(); });
    context.run();
    // After the join no handler can be running while the leftover ones are destroyed.
    for (std::thread& thread : threads) thread.join();
    // Before the server goes: the connections left open close now.
    context.dropLeftWork();
    // The log timer stopped with the context, so lines queued since its last turn are written
    // here.
    flushLog();
    return status;
}

}  // namespace quorvale::server
