// `quorvale serve`: the export's days, calendar feeds and the gazetteer over
// HTTP, on loopback unless told otherwise.
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/data_directory.h"
#include "app/subcommands.h"
#include "export/request_text.h"
#include "places/shipped_gazetteer.h"
#include "server/http_server.h"
#include "zones/system_zones.h"

namespace quorvale {

namespace {

// Values stay as text, defaults included, until runServe turns them into numbers through wholeOf,
// so a default passes the same range check as a typed value. An empty threads means the machine's
// core count, and an empty publicUrl means the address the server listens on.
struct ServeOptions {
    std::string listen = "127.0.0.1:8080";
    std::string threads;
    std::string publicUrl;
    std::vector<std::string> trustedProxies;
    std::string drainSeconds = "5";
    bool logAddresses = false;
    std::string rate = "20";
    std::string burst = "40";
    std::string connections = "1024";
    std::string cacheDays = "20000";
    std::string readSeconds = "10";
};

// Writes the line as it is, where sayError in app/say.h passes it through terminalLine first. This
// file does not include that header, so the two definitions do not meet.
void sayError(const std::string& line) { std::cerr << "quorvale: " << line << "\n"; }

// A whole number in [least, most] from an option's text, or a line on stderr.
bool wholeOf(const char* option, const std::string& text, long least, long most, long& value) {
    // Text that does not parse and a number out of range end in the same message, and value is
    // then left untouched. With --burst from 1 to 1000000, "0" and "ten" are both refused, while
    // "1" is taken, since both ends belong to the range.
    const auto number = exporting::parseWholeNumber(text);
    if (!number || *number < least || *number > most) {
        sayError(std::string(option) + " must be a whole number from " + std::to_string(least) +
                 " to " + std::to_string(most) + ", not '" + text + "'");
        return false;
    }
    value = *number;
    return true;
}

// Everything the user typed is checked before the service is built, so a bad option ends with
// status 2 and nothing listening. After that the status is whatever runServer returns.
int runServe(const ServeOptions& o, const std::string& dataDirectory) {
    if (!dataDirectory.empty()) {
        if (const StartStatus checked = checkUserDataDirectory(dataDirectory); !checked.ok()) {
            sayError(checked.error);
            return 2;
        }
    }
    server::ServerSetting setting;
    std::string whyNot;
    if (!server::parseListen(o.listen, setting, whyNot)) {
        sayError(whyNot);
        return 2;
    }
    // hardware_concurrency may return 0 when the count is unknown, and max turns that into one
    // thread. The core count itself does not go through the 1 to 1024 check, which is for a typed
    // --threads.
    const long cores = std::max(1u, std::thread::hardware_concurrency());
    long threads = cores;
    long drain = 0;
    long rate = 0;
    long burst = 0;
    long connections = 0;
    long cacheDays = 0;
    long readSeconds = 0;
    // The || chain stops at the first option that fails, so the user gets one line, about that
    // option. --threads is tested only when given, else threads keeps the core count set above.
    if ((!o.threads.empty() && !wholeOf("--threads", o.threads, 1, 1024, threads)) ||
        !wholeOf("--drain-seconds", o.drainSeconds, 0, 3600, drain) ||
        !wholeOf("--rate", o.rate, 0, 1000000, rate) ||
        !wholeOf("--burst", o.burst, 1, 1000000, burst) ||
        !wholeOf("--max-connections", o.connections, 1, 1000000, connections) ||
        !wholeOf("--cache-days", o.cacheDays, 0, 10000000, cacheDays) ||
        !wholeOf("--read-seconds", o.readSeconds, 1, 3600, readSeconds))
        return 2;
    for (const std::string& proxy : o.trustedProxies) {
        server::ServerSetting probe;
        if (!server::parseListen(
                proxy.find(':') != std::string::npos ? "[" + proxy + "]:0" : proxy + ":0", probe,
                whyNot)) {
            sayError("--trusted-proxy must be an IP address, not '" + proxy + "'");
            return 2;
        }
    }
    // The casts rely on the ranges checked above: the largest value, 10000000 for the cache days,
    // fits an int, and none is negative, so the unsigned and size_t casts cannot wrap.
    setting.threads = static_cast<unsigned>(threads);
    setting.drainSeconds = static_cast<int>(drain);
    setting.ratePerSecond = static_cast<double>(rate);
    setting.burst = static_cast<double>(burst);
    setting.mostConnections = static_cast<std::size_t>(connections);
    setting.logAddresses = o.logAddresses;
    setting.readSeconds = static_cast<int>(readSeconds);
    setting.trustedProxies = o.trustedProxies;

    server::ServiceSetting service;
    // Seconds since the epoch with their fraction, read anew at each call, so a server that runs
    // for days does not keep its starting time.
    service.now = [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // The function is handed over uncalled here.
    service.gazetteer = places::shippedGazetteer;
    service.programVersion = QUORVALE_VERSION;
    service.tzdataVersion = zones::tzdataVersion();
    service.cacheDays = static_cast<std::size_t>(cacheDays);
    service.publicUrl = o.publicUrl;  // empty: where it listens
    while (!service.publicUrl.empty() && service.publicUrl.back() == '/')
        service.publicUrl.pop_back();
    server::Service served{service};
    return server::runServer(served, setting);
}

void addServe(CLI::App& app, const CommonOptions& common, SubcommandRun& run) {
    // The callback below holds a copy of this shared pointer, which keeps the option texts alive
    // after addServe returns. CLI11 writes into them through the references given here.
    auto options = std::make_shared<ServeOptions>();
    ServeOptions& o = *options;
    CLI::App* serve =
        app.add_subcommand("serve", "the fishing times as an HTTP API and calendar feeds");
    // Options that serve does not know are passed up to the parent command, so the program's own
    // options may also follow the subcommand's name.
    serve->fallthrough();
    serve->set_help_flag("-h,--help", "print this help and exit");
    singleOption(*serve, "--listen", "ADDR:PORT", o.listen,
                 "where to listen (127.0.0.1:8080; port 0: any)");
    singleOption(*serve, "--threads", "N", o.threads, "threads answering (default: the cores)");
    singleOption(
        *serve, "--public-url", "URL", o.publicUrl,
        "where clients reach the server, for the links\nit gives (default: http://ADDR:PORT)");
    // Each use of the flag takes one address, and TakeAll gathers them over repeated uses. Without
    // allow_extra_args(false) a vector option would also swallow the words that follow its value.
    serve
        ->add_option("--trusted-proxy", o.trustedProxies,
                     "a proxy's address whose X-Forwarded-For\nnames the client (may be given "
                     "several times)")
        ->type_name("ADDR")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    singleOption(*serve, "--drain-seconds", "N", o.drainSeconds,
                 "after SIGTERM, seconds /readyz says 503\nbefore the listener closes (5)");
    serve->add_flag("--log-addresses", o.logAddresses, "name the client in each log line");
    singleOption(*serve, "--rate", "N", o.rate, "requests a second a client may make (20; 0: any)");
    singleOption(*serve, "--burst", "N", o.burst, "requests a client may make at once (40)");
    singleOption(*serve, "--max-connections", "N", o.connections, "connections at once (1024)");
    singleOption(*serve, "--cache-days", "N", o.cacheDays, "place-days kept computed (20000)");
    singleOption(*serve, "--read-seconds", "N", o.readSeconds,
                 "seconds a connection has to send a whole\nrequest, or to send the next (10)");
    // CLI11 calls this before it parses the subcommand's own options, so it may only store the
    // run: the texts are read when run is called, after parsing. common is held by reference and
    // must outlive run.
    serve->preparse_callback([options, &common, &run](std::size_t) {
        run = [options, &common] { return runServe(*options, common.dataDirectory); };
    });
}

std::string serveSummary() {
    return "the fishing times as an HTTP API and calendar feeds (quorvale serve --help)";
}

}  // namespace

// A const at namespace scope is normally private to its file; the extern declaration in
// subcommands.h is what lets the list in subcommands.cpp reach this one. It must therefore stay
// outside the unnamed namespace.
const Subcommand serveSubcommand{"serve", "quorvale serve [OPTIONS]", serveSummary, addServe};

}  // namespace quorvale
