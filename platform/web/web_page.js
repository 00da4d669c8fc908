// The page's side of the web backend, run before the program: failure lines,
// full screen, and the sound: Web Audio at the player's rate through an
// AudioWorklet fed from the main thread, or a ScriptProcessorNode where the
// browser has no worklet. The program's samples come from
// _demo_web_audio_render (platform/web/web_audio.cpp).
Module.demoWeb = (function() {
    var page = {};
    // One line on the page (Module.demoLine, set by index.html) and in the console.
    page.say = function(line) {
        console.warn(line);
        if (Module.demoLine) Module.demoLine(line);
    };
    page.pageEvent = function(name) {
        if (Module.demoPageEvent) Module.demoPageEvent(name);
    };
    page.requestFullscreen = function() {
        var canvas = Module.canvas;
        var request = canvas.requestFullscreen || canvas.webkitRequestFullscreen;
        if (!request) {
            page.say('demo: this browser has no full screen: the show plays in the page');
            return;
        }
        var asked = request.call(canvas);
        if (asked && asked.catch)
            asked.catch(function(e) {
                page.say('demo: the browser refused full screen (' + e.message +
                    '): the show plays in the page');
            });
    };

    // The worklet's processor: plays the interleaved stereo chunks it is
    // posted, in order; silence when it runs out; 'clear' drops them all.
    var processorSource = [
        'class DemoPcm extends AudioWorkletProcessor {',
        '  constructor() { super(); this.chunks = []; this.offset = 0;',
        '    this.port.onmessage = (e) => {',
        '      if (e.data === "clear") { this.chunks = []; this.offset = 0; }',
        '      else this.chunks.push(e.data); }; }',
        '  process(inputs, outputs) {',
        '    const left = outputs[0][0], right = outputs[0][1] || outputs[0][0];',
        '    let i = 0;',
        '    while (i < left.length && this.chunks.length > 0) {',
        '      const chunk = this.chunks[0];',
        '      const n = Math.min(left.length - i, chunk.length / 2 - this.offset);',
        '      for (let k = 0; k < n; ++k) {',
        '        left[i + k] = chunk[2 * (this.offset + k)];',
        '        right[i + k] = chunk[2 * (this.offset + k) + 1]; }',
        '      i += n; this.offset += n;',
        '      if (2 * this.offset >= chunk.length) { this.chunks.shift(); this.offset = 0; } }',
        '    for (; i < left.length; ++i) { left[i] = 0; right[i] = 0; }',
        '    return true; } }',
        'registerProcessor("demo-pcm", DemoPcm);',
    ].join('\n');

    // framesRendered: frames the program has rendered for the output (tests watch it).
    // saidSuspended: the suspended-sound line has been said (once a page).
    var audio = {context: null, worklet: null, node: null, timer: 0, buffer: 0, bufferFrames: 0,
        framesRendered: 0, saidSuspended: false};
    var kChunk = 2048;  // frames per render

    // Made in the click that answers the question: browsers start sound only
    // after a gesture. The worklet's module loads while the show is built.
    audio.prepare = function(sampleRate) {
        if (audio.context) return;
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
            audio.context = new Context({sampleRate: sampleRate});
        } catch (e) {
            audio.refused = e.message;
            return;
        }
        if (audio.context.audioWorklet && window.AudioWorkletNode) {
            var url = URL.createObjectURL(new Blob([processorSource], {type: 'text/javascript'}));
            audio.worklet = audio.context.audioWorklet.addModule(url);
        }
        audio.context.resume();
    };

    // frames stereo frames from the program, as floats in [-1, 1).
    audio.render = function(output, frames) {
        if (audio.bufferFrames < frames) {
            if (audio.buffer) Module._free(audio.buffer);
            audio.buffer = Module._malloc(frames * 4);
            audio.bufferFrames = frames;
        }
        Module._demo_web_audio_render(output, audio.buffer, frames);
        audio.framesRendered += frames;
        var samples = HEAP16.subarray(audio.buffer >> 1, (audio.buffer >> 1) + 2 * frames);
        var floats = new Float32Array(2 * frames);
        for (var i = 0; i < floats.length; ++i) floats[i] = samples[i] / 32768;
        return floats;
    };

    // Said once a page: the music starts again after every stall.
    function watchSuspended(context) {
        if (context.state === 'running') return;
        var check = function() {
            if (context.state !== 'running' && !audio.saidSuspended && audio.node) {
                audio.saidSuspended = true;
                page.say('demo: the browser keeps the sound suspended (AudioContext ' +
                    context.state + '): the show plays silently');
            }
        };
        context.resume().then(check, check);
        setTimeout(check, 2000);
    }

    function startWorklet(sampleRate, output) {
        var context = audio.context;
        var node = new AudioWorkletNode(context, 'demo-pcm',
            {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2]});
        node.connect(context.destination);
        audio.node = node;
        var began = context.currentTime;
        var posted = 0;  // frames
        // Keeps a quarter of a second queued, two seconds while the page is
        // hidden (its timers then run once a second).
        var pump = function() {
            var ahead = posted / sampleRate - (context.currentTime - began);
            var wanted = document.hidden ? 2.0 : 0.25;
            for (; ahead < wanted; ahead += kChunk / sampleRate) {
                var floats = audio.render(output, kChunk);
                node.port.postMessage(floats, [floats.buffer]);
                posted += kChunk;
            }
        };
        pump();
        audio.timer = setInterval(pump, 40);
    }

    function startScriptProcessor(output) {
        var node = audio.context.createScriptProcessor(4096, 0, 2);
        node.onaudioprocess = function(e) {
            var left = e.outputBuffer.getChannelData(0);
            var right = e.outputBuffer.getChannelData(1);
            var floats = audio.render(output, left.length);
            for (var i = 0; i < left.length; ++i) {
                left[i] = floats[2 * i];
                right[i] = floats[2 * i + 1];
            }
        };
        node.connect(audio.context.destination);
        audio.node = node;
    }

    audio.start = function(sampleRate, output) {
        audio.stop();
        audio.prepare(sampleRate);
        if (!audio.context) {
            page.say(audio.refused
                ? 'demo: the browser refuses sound at ' + sampleRate + ' Hz (' + audio.refused +
                      '): the show plays silently'
                : 'demo: this browser has no Web Audio: the show plays silently');
            return false;
        }
        if (audio.context.sampleRate !== sampleRate) {
            page.say('demo: the browser plays sound at ' + audio.context.sampleRate + ' Hz, not ' +
                sampleRate + ': the show plays silently');
            return false;
        }
        var generation = audio.generation = (audio.generation || 0) + 1;
        watchSuspended(audio.context);
        if (!audio.worklet) {
            startScriptProcessor(output);
            return true;
        }
        audio.worklet.then(function() {
            if (generation === audio.generation) startWorklet(sampleRate, output);
        }, function(e) {
            audio.worklet = null;
            if (generation !== audio.generation) return;
            page.say('demo: no AudioWorklet (' + e.message + '): the sound goes through a ' +
                'ScriptProcessorNode');
            startScriptProcessor(output);
        });
        return true;
    };

    audio.stop = function() {
        audio.generation = (audio.generation || 0) + 1;  // a start still waiting for the worklet
        if (audio.timer) clearInterval(audio.timer);
        audio.timer = 0;
        if (!audio.node) return;
        if (audio.node.port) audio.node.port.postMessage('clear');
        audio.node.onaudioprocess = null;
        audio.node.disconnect();
        audio.node = null;
    };

    page.audio = audio;
    return page;
})();
