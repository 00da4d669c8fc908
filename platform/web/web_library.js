// The C functions of platform/web/ that the page's script implements
// (platform/web/web_page.js, Module.demoWeb).
mergeInto(LibraryManager.library, {
    demo_web_say: function(line) {
        Module.demoWeb.say(UTF8ToString(line));
    },
    demo_web_request_fullscreen: function() {
        Module.demoWeb.requestFullscreen();
    },
    demo_web_cursor: function(shown) {
        Module.canvas.style.cursor = shown ? '' : 'none';
    },
    demo_web_audio_start: function(sampleRate, output) {
        return Module.demoWeb.audio.start(sampleRate, output) ? 1 : 0;
    },
    demo_web_audio_stop: function() {
        Module.demoWeb.audio.stop();
    },
    demo_web_page_event: function(name) {
        Module.demoWeb.pageEvent(UTF8ToString(name));
    },
});
