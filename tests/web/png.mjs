// 8-bit RGB and RGBA PNG files, non-interlaced (what demo-capture writes),
// read and written with Node's zlib: no image library needed.
import {deflateSync, inflateSync} from 'node:zlib';

// PNG's CRC-32 (zlib's crc32 is Node 20.15 and later; Debian 12 has 18).
const crcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});
function crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}
import {readFileSync, writeFileSync} from 'node:fs';

/// {width, height, rgba: Uint8Array} of the PNG file at path.
export function readPng(path) {
    const file = readFileSync(path);
    let at = 8;
    let width = 0, height = 0, channels = 0;
    const data = [];
    while (at < file.length) {
        const length = file.readUInt32BE(at);
        const type = file.toString('latin1', at + 4, at + 8);
        const body = file.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const depth = body[8], colour = body[9], interlace = body[12];
            if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0)
                throw new Error(`${path}: only 8-bit RGB or RGBA, not interlaced`);
            channels = colour === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const rows = new Uint8Array(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = rows.subarray(y * stride, (y + 1) * stride);
        const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : new Uint8Array(stride);
        for (let x = 0; x < stride; ++x) {
            const a = x >= channels ? out[x - channels] : 0;
            const b = up[x];
            const c = x >= channels ? up[x - channels] : 0;
            let p;
            switch (filter) {
                case 0: p = 0; break;
                case 1: p = a; break;
                case 2: p = b; break;
                case 3: p = (a + b) >> 1; break;
                case 4: {
                    const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
                    p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
                default: throw new Error(`${path}: bad filter ${filter}`);
            }
            out[x] = (line[x] + p) & 255;
        }
    }
    const rgba = new Uint8Array(width * height * 4);
    for (let i = 0; i < width * height; ++i) {
        for (let k = 0; k < 3; ++k) rgba[4 * i + k] = rows[channels * i + k];
        rgba[4 * i + 3] = channels === 4 ? rows[channels * i + 3] : 255;
    }
    return {width, height, rgba};
}

function chunk(type, body) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])) >>> 0, 0);
    return Buffer.concat([head, body, crc]);
}

/// Writes {width, height, rgba} as an RGBA PNG file.
export function writePng(path, image) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(image.width, 0);
    header.writeUInt32BE(image.height, 4);
    header[8] = 8;
    header[9] = 6;
    const stride = image.width * 4;
    const raw = Buffer.alloc((stride + 1) * image.height);
    for (let y = 0; y < image.height; ++y)
        Buffer.from(image.rgba.buffer, image.rgba.byteOffset + y * stride, stride).copy(raw, y * (stride + 1) + 1);
    writeFileSync(path, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
        chunk('IHDR', header), chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}

/// How two pictures of one size differ: the share of pixels with a colour
/// channel more than 10 % (25.5 levels) apart, and the PSNR of their RGB in dB
/// (Infinity when identical).
export function difference(a, b) {
    if (a.width !== b.width || a.height !== b.height)
        throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
    const pixels = a.width * a.height;
    let differing = 0, squares = 0;
    for (let i = 0; i < pixels; ++i) {
        let most = 0;
        for (let k = 0; k < 3; ++k) {
            const d = a.rgba[4 * i + k] - b.rgba[4 * i + k];
            squares += d * d;
            most = Math.max(most, Math.abs(d));
        }
        if (most > 25.5) ++differing;
    }
    const mse = squares / (3 * pixels);
    return {share: differing / pixels, psnr: mse === 0 ? Infinity : 10 * Math.log10(255 * 255 / mse)};
}
