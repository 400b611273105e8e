// HttpHead: the libcurl transfer on its worker thread and the hand-over to the main thread.
#include "engine/platform/HttpHead.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/HttpRequests.h"

namespace engine {

namespace {

// Every HttpHead constructor passes through here, so curl's global state is set up once per
// process and before any worker thread can touch curl.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The status counts only when curl itself succeeded, because a 404 is a completed transfer to
// curl: CURLE_OK with 404 gives ProtocolError, CURLE_OK with 204 gives Success.
HttpResult Classify(CURLcode code, long status) {
    switch (code) {
        case CURLE_OK:
            return status >= 400 ? HttpResult::ProtocolError : HttpResult::Success;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
            return HttpResult::DataProcessingError;
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
            return HttpResult::ProtocolError;
        default:
            return HttpResult::ConnectionError;  // refused, unreachable, timed out, TLS, ...
    }
}

}  // namespace

bool HttpHead::IsAcceptedAddress(const std::string& url, std::string* why) {
    auto refuse = [&](std::string reason) {
        if (why) *why = "the address \"" + url + "\" " + std::move(reason);
        return false;
    };
    if (url.empty()) return refuse("is empty");
    CURLU* parsed = curl_url();
    if (!parsed) return refuse("could not be checked (out of memory)");
    std::string scheme, host;
    // With flags 0 curl guesses no scheme, so "example.org/x" fails here rather than being read as
    // http.
    CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
    if (rc == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) scheme = part;
        // curl_url_get hands over an allocated string, so it is freed after the copy; curl_free
        // accepts the null left by a failed get.
        curl_free(part);
        part = nullptr;
        if (curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) host = part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    if (rc != CURLUE_OK) return refuse(std::string("is not a valid URL (") + curl_url_strerror(rc) + ")");
    if (scheme != "http" && scheme != "https") return refuse("must start with http:// or https://");
    if (host.empty()) return refuse("has no host");
    return true;
}

// A bad address does not throw. The reason is kept, and Send() turns it into a failed operation.
HttpHead::HttpHead(std::string url) : url_(std::move(url)) {
    InitCurlOnce();
    refused_ = !IsAcceptedAddress(url_, &refusal_);
}

HttpHead::~HttpHead() {
    Cancel();
}

void HttpHead::Cancel() {
    // Joinable means that Send() started a worker, so transfer_ is set from here on. A request
    // never sent, or already let go, has nothing to cancel.
    if (!worker_.joinable()) return;
    // The flag goes up before the wake-up, so the worker finds it set when its poll returns;
    // without the wake-up it could sleep on for up to a second.
    transfer_->cancelled = true;
    {
        // The worker clears `multi` under this lock before it destroys the handle, so a handle
        // seen here stays alive for the whole wake-up call.
        std::lock_guard<std::mutex> lock(transfer_->wakeLock);
        if (transfer_->multi) curl_multi_wakeup(static_cast<CURLM*>(transfer_->multi));
    }
    // The worker owns nothing but its share of the transfer, so it is let go instead of joined:
    // a name lookup that hangs must not hold the frame that drops the request.
    worker_.detach();
}

const std::string& HttpHead::Error() const {
    static const std::string none;
    if (refused_) return refusal_;
    return transfer_ && transfer_->delivered ? transfer_->error : none;
}

HttpResult HttpHead::Result() const {
    // `delivered` belongs to the main thread. Until Deliver sets it, the worker may still be
    // writing the other fields, so they are not read.
    return transfer_ && transfer_->delivered ? transfer_->result : HttpResult::InProgress;
}

long HttpHead::ResponseCode() const {
    return transfer_ && transfer_->delivered ? transfer_->code : 0;
}

AsyncOperation HttpHead::Send() {
    World* world = World::Current();
    const uint64_t frame = world ? world->FrameCount() : 0;
    AsyncOperation failed;
    if (refused_) {
        failed.Fail(frame, refusal_);
        return failed;
    }
    if (transfer_) {
        Log::Error("HttpHead: " + url_ + " was sent already; a request goes out once");
        failed.Fail(frame, "sent already");
        return failed;
    }
    if (!world) {
        Log::Error("HttpHead: no world is running, so nothing would finish the request to " + url_);
        failed.Fail(frame, "no world");
        return failed;
    }
    transfer_ = std::make_shared<Transfer>();
    long timeoutMs = 0;
    // A time-out of 0 ms means no limit on the whole transfer, so a tiny positive one is raised to
    // 1: 0.0004 s rounds to 0 and becomes 1, while 5 s gives 5000.
    if (timeoutSeconds_ > 0.0) timeoutMs = std::max(1L, std::lround(timeoutSeconds_ * 1000.0));
    HttpRequests::Current().Watch(transfer_);
    // The worker gets its own copies and a share of the transfer, never `this`, so the HttpHead
    // may be destroyed while it runs. It also means that SetTimeout has no effect after this
    // point.
    worker_ = std::thread(&HttpHead::Run, transfer_, url_, timeoutMs);
    return transfer_->op;
}

void HttpHead::Run(std::shared_ptr<Transfer> t, std::string url, long timeoutMs) {
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    // Stands if either handle could not be made, so that case still ends as a ConnectionError with
    // a message.
    CURLcode outcome = CURLE_FAILED_INIT;
    long status = 0;
    if (easy && multi) {
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        // Keeps libcurl from using signals, which are process-wide and unfit for a transfer on a
        // worker thread.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        // A name lookup that outlasts the time-out is left to finish on its own thread instead
        // of being waited for when the transfer ends.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_multi_add_handle(multi, easy);
        {
            // A Cancel that came before this found no handle to wake, but it had set the flag,
            // which the loop tests before its first step.
            std::lock_guard<std::mutex> lock(t->wakeLock);
            t->multi = multi;
        }
        int running = 1;
        while (!t->cancelled) {
            if (curl_multi_perform(multi, &running) != CURLM_OK || running == 0) break;
            // Sleeps until a socket is ready, curl's own timers are due, Cancel wakes it or a
            // second has passed.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE) outcome = msg->data.result;
        }
        // `running` starts at 1 and reaches 0 only when the transfer has ended, so a cancel that
        // comes after the end leaves the real outcome in place.
        if (t->cancelled && running != 0) outcome = CURLE_ABORTED_BY_CALLBACK;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        {
            std::lock_guard<std::mutex> lock(t->wakeLock);
            t->multi = nullptr;
        }
    }
    // The answer is handed over before the handles are cleaned up, which may take a while.
    t->result = Classify(outcome, status);
    t->code = status;
    if (outcome != CURLE_OK) {
        // curl does not fill the buffer for every failure; the general text for the code then
        // takes its place.
        t->error = errorText[0] ? errorText : curl_easy_strerror(outcome);
    } else if (status >= 400) {
        t->error = "HTTP " + std::to_string(status);
    }
    // Publishes the plain fields written above: the release pairs with the acquire in Deliver. The
    // worker must not touch them after this line.
    t->finished.store(true, std::memory_order_release);

    // The easy handle has to leave the multi handle before either is destroyed.
    if (easy && multi) curl_multi_remove_handle(multi, easy);
    if (multi) curl_multi_cleanup(multi);
    if (easy) curl_easy_cleanup(easy);
}

bool HttpHead::Transfer::Deliver(uint64_t frame) {
    if (!finished.load(std::memory_order_acquire)) return false;
    // Set before the operation finishes, so whoever reacts to it can already read Result(),
    // ResponseCode() and Error().
    delivered = true;
    op.State()->statusCode = code;
    if (result == HttpResult::Success) {
        op.Complete(frame);
    } else {
        // An HTTP error fails the operation too: a 404 arrives with statusCode 404 and the error
        // "HTTP 404".
        op.Fail(frame, error);
    }
    return true;
}

}  // namespace engine
