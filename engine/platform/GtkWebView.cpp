/*
 * Shows web pages in a GTK window through WebKitGTK and turns the toolkit's signals into the web
 * view's own events. Scripts, snapshots and field filling are asynchronous: each allocates a call
 * record, hands it to WebKit, and its completion function takes the record back, frees it and
 * answers only if the view still lives. GTK's main loop is turned in bounded, non-blocking steps
 * by a hook given to the web view host. GTK must have started before a view is constructed, which
 * the maker at the end checks.
 */
#include "engine/platform/GtkWebView.h"

#if HEXPOP_HAVE_WEBKIT

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/platform/WebViewHost.h"

namespace hx {

// The toolkit side of one view. Its address is the data of each signal connection, so it must stay
// in place until the destructor disconnects them.
struct GtkWebView::Native {
    GtkWidget* window = nullptr;
    GtkWebView* owner = nullptr;
    WebKitWebView* view = nullptr;
    // Shared by the view's asynchronous calls, so one cancel reaches those still running.
    GCancellable* cancellable = nullptr;
};

namespace {

// One script call in flight; its completion may come after the view is gone.
struct ScriptCall {
    // The view has gone when this has expired or when the pointer it leads to is null; both must
    // be checked.
    std::weak_ptr<WebView*> alive;
    WebView::PayloadCallback done;
    std::string identifier;
};

// WebKit returns null for an address or title it does not have yet, and a std::string cannot be
// built from null.
std::string Text(const char* text) {
    return text ? text : "";
}

// Passes on only the start and the end of a load; the redirected and committed stages in between
// are ignored.
void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<GtkWebView::Native*>(data)->owner;
    const std::string uri = Text(webkit_web_view_get_uri(view));
    if (event == WEBKIT_LOAD_STARTED) {
        self->onPageStarted.Invoke(uri);
    } else if (event == WEBKIT_LOAD_FINISHED) {
        // Stays 0 when the page has no resource or response to ask, so listeners must not take 0
        // for an HTTP status.
        int status = 0;
        if (WebKitWebResource* resource = webkit_web_view_get_main_resource(view))
            if (WebKitURIResponse* response = webkit_web_resource_get_response(resource))
                status = static_cast<int>(webkit_uri_response_get_status_code(response));
        self->onPageFinished.Invoke(status, uri);
    }
}

// Returning FALSE leaves WebKit's default handling in place. WebKit also ends a failed load with
// its finished event, so listeners can hear both the error and onPageFinished.
gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data) {
    auto* self = static_cast<GtkWebView::Native*>(data)->owner;
    self->onPageErrorReceived.Invoke(error ? error->code : -1, error ? Text(error->message) : "");
    return FALSE;
}

// Closing only hides the window, so the page stays loaded and Show can bring it back. A listener
// that sets keepOpen leaves it on screen.
gboolean OnDelete(GtkWidget* window, GdkEvent*, gpointer data) {
    auto* self = static_cast<GtkWebView::Native*>(data)->owner;
    bool keepOpen = false;
    self->onShouldClose.Invoke(keepOpen);
    if (!keepOpen) gtk_widget_hide(window);
    return TRUE;  // the view owns its window: the toolkit never destroys it
}

void OnEvaluated(GObject* source, GAsyncResult* result, gpointer data) {
    // Takes ownership first, so the record is freed on each path, including when the view has
    // gone.
    std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(data));
    GError* error = nullptr;
    // The finish call comes before the check for a living view because the result and the error
    // have to be collected and released either way.
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    auto token = call->alive.lock();
    const bool gone = !token || !*token;
    WebViewPayload payload;
    payload.identifier = call->identifier;
    if (error) {
        // "0" is kept for success, so an error whose own code is 0 is reported as "-1"; an error
        // code of 699 becomes "699".
        payload.resultCode = std::to_string(error->code ? error->code : -1);
        payload.data = Text(error->message);
        g_error_free(error);
    } else {
        payload.resultCode = "0";
        // A script without a result, such as a plain function definition, answers with empty data
        // rather than the text "undefined".
        if (value && !jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
            gchar* text = jsc_value_to_string(value);
            payload.data = Text(text);
            g_free(text);
        }
    }
    if (value) g_object_unref(value);
    if (!gone && call->done) call->done(payload);
}

struct SnapshotCall {
    std::weak_ptr<WebView*> alive;
    std::string path;
    std::function<void(bool)> done;
};

// A failed snapshot and a file that cannot be written both answer false; the caller is not told
// which it was.
void OnSnapshot(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<SnapshotCall> call(static_cast<SnapshotCall*>(data));
    GError* error = nullptr;
    cairo_surface_t* surface =
        webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
    bool written = false;
    if (surface) {
        written = cairo_surface_write_to_png(surface, call->path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
    }
    if (error) g_error_free(error);
    auto token = call->alive.lock();
    if (token && *token && call->done) call->done(written);
}

struct FillCall {
    std::weak_ptr<WebView*> alive;
    std::function<void(bool)> done;
};

// Runs on the page with the field and the text as arguments, never as part of the script's
// text: the text may be a card number or a code.
constexpr const char* kFillField = R"js(
const caption = (s) => s.replace(/\s+/g, ' ').trim();
const wanted = caption(field);
let e = document.getElementById(field);
if (!e || !('value' in e)) e = document.getElementsByName(field)[0];
if (!e) {
    const labels = Array.from(document.getElementsByTagName('label'));
    const l = labels.find((l) => caption(l.textContent) === wanted) ||
              labels.find((l) => caption(l.textContent).toLowerCase() === wanted.toLowerCase());
    e = l ? l.control : null;
}
if (!e || !('value' in e)) return false;
e.focus();
e.value = text;
e.dispatchEvent(new Event('input', {bubbles: true}));
e.dispatchEvent(new Event('change', {bubbles: true}));
return true;
)js";

void OnFilled(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<FillCall> call(static_cast<FillCall*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source),
                                                                            result, &error);
    // kFillField returns true or false. A script error or a cancelled call leaves no value, which
    // counts as not found.
    const bool found = value && jsc_value_is_boolean(value) && jsc_value_to_boolean(value);
    if (value) g_object_unref(value);
    if (error) g_error_free(error);
    auto token = call->alive.lock();
    if (token && *token && call->done) call->done(found);
}

}  // namespace

// GTK is started once per process and the answer is kept, so a display that appears after a failed
// first call is not noticed.
bool GtkWebView::Available() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] { started = gtk_init_check(nullptr, nullptr); });
    return started;
}

// The owner is set before the signals are connected, because the handlers reach the view through
// it.
GtkWebView::GtkWebView(Engine& engine) : WebView(engine), native_(new Native) {
    native_->owner = this;
    native_->cancellable = g_cancellable_new();
    native_->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(native_->window), "Hexpop - Payment");
    gtk_window_set_default_size(GTK_WINDOW(native_->window), 540, 800);
    native_->view = WEBKIT_WEB_VIEW(webkit_web_view_new());
    WebKitSettings* settings = webkit_web_view_get_settings(native_->view);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    // The window now holds the view, so destroying the window in the destructor releases the view
    // as well.
    gtk_container_add(GTK_CONTAINER(native_->window), GTK_WIDGET(native_->view));
    g_signal_connect(native_->view, "load-changed", G_CALLBACK(OnLoadChanged), native_.get());
    g_signal_connect(native_->view, "load-failed", G_CALLBACK(OnLoadFailed), native_.get());
    g_signal_connect(native_->window, "delete-event", G_CALLBACK(OnDelete), native_.get());
    // Captures nothing, so it stays valid after this view is destroyed. The loop ends at the first
    // turn with nothing to do, since FALSE means not to wait for events.
    WebViewHost::Of(engine).pumpEvents = [] {
        // Bounded, so a busy page cannot hold the frame.
        for (int i = 0; i < 200 && g_main_context_iteration(nullptr, FALSE); ++i) {
        }
    };
}

// The order matters: signals are disconnected before loading stops, since stopping can raise a
// load failure that would call listeners during destruction. The window goes after that, because
// the calls before it still use the view.
GtkWebView::~GtkWebView() {
    g_cancellable_cancel(native_->cancellable);
    g_signal_handlers_disconnect_by_data(native_->view, native_.get());
    g_signal_handlers_disconnect_by_data(native_->window, native_.get());
    webkit_web_view_stop_loading(native_->view);
    gtk_widget_destroy(native_->window);
    g_object_unref(native_->cancellable);
    // Let the toolkit finish the teardown (and the cancelled calls free themselves).
    for (int i = 0; i < 200 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

void GtkWebView::Load(const std::string& url) {
    webkit_web_view_load_uri(native_->view, url.c_str());
}

std::string GtkWebView::url() const {
    return Text(webkit_web_view_get_uri(native_->view));
}

std::string GtkWebView::title() const {
    return Text(webkit_web_view_get_title(native_->view));
}

void GtkWebView::Stop() {
    webkit_web_view_stop_loading(native_->view);
}

void GtkWebView::GoBack() {
    if (webkit_web_view_can_go_back(native_->view)) webkit_web_view_go_back(native_->view);
}

// Clears only the memory and disk caches; cookies and page storage stay. The time span 0 means
// entries of any age, and without a callback the clearing may still be running on return.
void GtkWebView::CleanCache() {
    WebKitWebsiteDataManager* data = webkit_web_view_get_website_data_manager(native_->view);
    webkit_website_data_manager_clear(
        data,
        static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE |
                                            WEBKIT_WEBSITE_DATA_DISK_CACHE),
        0, nullptr, nullptr, nullptr);
}

void GtkWebView::Show() {
    // Shows the web view inside as well; showing the window alone would leave its child hidden.
    gtk_widget_show_all(native_->window);
    gtk_window_present(GTK_WINDOW(native_->window));
}

void GtkWebView::Hide() {
    gtk_widget_hide(native_->window);
}

bool GtkWebView::visible() const {
    return gtk_widget_get_visible(native_->window);
}

void GtkWebView::SetSize(int width, int height) {
    // GTK accepts only positive sizes, so a zero or negative one leaves the window as it is.
    if (width > 0 && height > 0) gtk_window_resize(GTK_WINDOW(native_->window), width, height);
}

void GtkWebView::AddJavaScript(const std::string& script, PayloadCallback done) {
    // Running the script on the page defines its functions there.
    Evaluate(script, std::move(done));
}

void GtkWebView::EvaluateJavaScript(const std::string& script, PayloadCallback done) {
    Evaluate(script, std::move(done));
}

void GtkWebView::SaveSnapshot(const std::string& pngPath, std::function<void(bool)> done) {
    // OnSnapshot frees this record. The path is copied into it because the picture is written
    // after this function has returned.
    auto* call = new SnapshotCall{AliveToken(), pngPath, std::move(done)};
    webkit_web_view_get_snapshot(native_->view, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                                 WEBKIT_SNAPSHOT_OPTIONS_NONE, native_->cancellable, OnSnapshot,
                                 call);
}

// Puts text into the page's field with that id, name or label, in this order, and tells whether
// one was found.
void GtkWebView::FillField(const std::string& field, const std::string& text,
                           std::function<void(bool found)> done) {
    // Arguments travel as text, which must be UTF-8; other bytes match no field.
    if (!g_utf8_validate(field.data(), static_cast<gssize>(field.size()), nullptr) ||
        !g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        // Posted rather than called here, so done does not run inside FillField, just as when
        // WebKit answers.
        Post([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    GVariantBuilder arguments;
    // The keys become the names of the script's arguments, so they must match the field and text
    // that kFillField uses. The check above also refuses zero bytes, so c_str() cuts nothing off.
    g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&arguments, "{sv}", "field", g_variant_new_string(field.c_str()));
    g_variant_builder_add(&arguments, "{sv}", "text", g_variant_new_string(text.c_str()));
    auto* call = new FillCall{AliveToken(), std::move(done)};
    webkit_web_view_call_async_javascript_function(native_->view, kFillField, -1,
                                                   g_variant_builder_end(&arguments), nullptr,
                                                   nullptr, native_->cancellable, OnFilled, call);
}

// Common path of both script functions. The identifier is drawn at the call, so answers can be
// told apart even if they arrive in another order.
void GtkWebView::Evaluate(const std::string& script, PayloadCallback done) {
    auto* call = new ScriptCall{AliveToken(), std::move(done), NextIdentifier()};
    webkit_web_view_evaluate_javascript(native_->view, script.c_str(),
                                        static_cast<gssize>(script.size()), nullptr, nullptr,
                                        native_->cancellable, OnEvaluated, call);
}

namespace {

// Linked in or loaded as a module, this is the embedded view of every web view made after.
[[maybe_unused]] const bool registered = [] {
    // Runs during static initialisation and only stores the maker; GTK starts when a view is first
    // asked for. Null means that no view can be made here.
    WebView::SetEmbeddedMaker([](Engine& engine) -> std::unique_ptr<WebView> {
        if (!GtkWebView::Available()) return nullptr;
        return std::make_unique<GtkWebView>(engine);
    });
    return true;
}();

}  // namespace

}  // namespace hx

#endif  // HEXPOP_HAVE_WEBKIT
