// What the web engine's module puts into each of the engine's web processes
// (libkq_webprocess.so, loaded by the engine as each web process starts):
// - it tells the engine which pages it holds, as it starts and as one comes
//   or goes, so that the module knows which web processes hold each page it
//   shows;
// - it tells a page's view of a link a person tapped to a port the web
//   never connects to (the Fetch standard's bad ports: 127.0.0.1:9, say),
//   which the engine refuses before it asks the program anything and
//   without a word, so that the view fails the load as one that cannot
//   connect rather than doing nothing. Only a person's tap on a link of the
//   document they see, followed in that page, is told: a script's click, a
//   frame's link, a link to another window do nothing visible, as the
//   engine's refusal does.
// It changes nothing of the pages: its script runs in a world of its own
// and only listens.

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <wpe/webkit-web-extension.h>

#include "platform/webengine/WebProcessExtension.h"

namespace {

WebKitWebExtension* extension = nullptr;

// Listens for a person's tap (a trusted click, not prevented by the page)
// on a link of the top document to a bad port, followed in the page itself
// (no target, or one that names it: the link's own, else the document's
// base); it reports it once the page's own handlers have run. Its own
// world: nothing the page replaced changes what it uses.
constexpr const char* kLinkScript = R"JS((function (report) {
  var bad = Object.create(null);
  [1, 7, 9, 11, 13, 15, 17, 19, 20, 21, 22, 23, 25, 37, 42, 43, 53, 69, 77, 79, 87, 95, 101, 102, 103, 104, 109,
   110, 111, 113, 115, 117, 119, 123, 135, 137, 139, 143, 161, 179, 389, 427, 465, 512, 513, 514, 515, 526, 530,
   531, 532, 540, 548, 554, 556, 563, 587, 601, 636, 989, 990, 993, 995, 1719, 1720, 1723, 2049, 3659, 4045,
   5060, 5061, 6000, 6566, 6665, 6666, 6667, 6668, 6669, 6697, 10080].forEach(function (p) { bad[p] = true; });
  addEventListener('click', function (e) {
    if (!e.isTrusted || window !== window.top) return;
    var a = e.target instanceof Element ? e.target.closest('a[href]') : null;
    if (!a || a.hasAttribute('download')) return;
    var base = a.hasAttribute('target') ? null : document.querySelector('base[target]');
    var target = a.hasAttribute('target') ? a.getAttribute('target') : base ? base.getAttribute('target') : '';
    var keyword = target.toLowerCase();
    if (target !== '' && target !== window.name && keyword !== '_self' && keyword !== '_top' &&
        keyword !== '_parent') return;
    var url;
    try { url = new URL(a.href); } catch (x) { return; }
    if ((url.protocol !== 'http:' && url.protocol !== 'https:') || bad[url.port] !== true) return;
    var href = url.href;
    setTimeout(function () { if (!e.defaultPrevented) report(href); }, 0);
  }, true);
}))JS";

// The pages this process holds, told to the engine as it starts and as
// each comes or goes.
std::vector<guint64> pages;
void tellPages() {
    GVariantBuilder held;
    g_variant_builder_init(&held, G_VARIANT_TYPE("at"));
    for (guint64 page : pages) g_variant_builder_add(&held, "t", page);
    webkit_web_extension_send_message_to_context(
        extension,
        webkit_user_message_new(platform::kPagesMessage, g_variant_new("(iat)", static_cast<gint32>(getpid()), &held)),
        nullptr, nullptr, nullptr);
}

void onPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
    const guint64 id = webkit_web_page_get_id(page);
    pages.push_back(id);
    tellPages();
    g_object_weak_ref(
        G_OBJECT(page),
        [](gpointer id, GObject*) {
            pages.erase(std::remove(pages.begin(), pages.end(), static_cast<guint64>(GPOINTER_TO_SIZE(id))),
                        pages.end());
            tellPages();
        },
        GSIZE_TO_POINTER(id));
}

// The script's report, to the page's view.
void onRefusedLink(const char* href, gpointer pageId) {
    WebKitWebPage* page = extension ? webkit_web_extension_get_page(extension, GPOINTER_TO_SIZE(pageId)) : nullptr;
    if (!page || !href) return;
    webkit_web_page_send_message_to_view(
        page, webkit_user_message_new(platform::kRefusedPortMessage, g_variant_new_string(href)), nullptr, nullptr,
        nullptr);
}

void onWindowCleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
    JSCContext* js = webkit_frame_get_js_context_for_script_world(frame, world);
    if (!js) return;
    JSCValue* report = jsc_value_new_function(js, nullptr, G_CALLBACK(onRefusedLink),
                                              GSIZE_TO_POINTER(webkit_web_page_get_id(page)), nullptr, G_TYPE_NONE, 1,
                                              G_TYPE_STRING);
    JSCValue* install = jsc_context_evaluate(js, kLinkScript, -1);
    if (install && jsc_value_is_function(install)) {
        JSCValue* done = jsc_value_function_call(install, JSC_TYPE_VALUE, report, G_TYPE_NONE);
        if (done) g_object_unref(done);
    }
    if (install) g_object_unref(install);
    g_object_unref(report);
    g_object_unref(js);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void webkit_web_extension_initialize(WebKitWebExtension* self) {
    extension = self;
    g_signal_connect(self, "page-created", G_CALLBACK(onPageCreated), nullptr);
    WebKitScriptWorld* world = webkit_script_world_new_with_name(platform::kLinkWorld);
    g_signal_connect(world, "window-object-cleared", G_CALLBACK(onWindowCleared), nullptr);
    tellPages();
}
