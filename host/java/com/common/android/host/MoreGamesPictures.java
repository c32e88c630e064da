package com.common.android.host;

import java.io.ByteArrayOutputStream;
import java.io.DataOutputStream;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.List;
import java.util.zip.CRC32;
import java.util.zip.Deflater;

/**
 * The pictures a more-games service would download: each a coloured card with its number
 * of white dots (icon i has i + 1), so a screenshot tells them apart. No text.
 *
 * The cards are drawn into plain pixel arrays and written as PNG here: the JDK's drawing and
 * image classes would bring a toolkit of several megabytes into the game's process, and a
 * slow first use, for a few flat cards.
 */
public final class MoreGamesPictures {
    public String button;
    public String smallButton;
    public String defaultIcon;
    public String firstIcon;
    public final List<String> icons = new ArrayList<>();

    private static final int WHITE = 0xFFFFFFFF;
    private static final int DOT = 12;

    private MoreGamesPictures() {}

    /** Writes every picture into folder; null (and a line on stderr) when it cannot. */
    public static MoreGamesPictures generate(String folder, int iconCount, boolean withSmall) {
        File dir = new File(folder);
        if (!dir.isDirectory() && !dir.mkdirs()) {
            System.err.println("[host] more games: cannot create folder " + folder);
            return null;
        }
        MoreGamesPictures p = new MoreGamesPictures();
        try {
            p.button = write(dir, "button.png", 103, 142, rgb(0xE0, 0x50, 0x90), 0);
            p.smallButton = withSmall ? write(dir, "small_button.png", 90, 96, rgb(0x50, 0x90, 0xE0), 0) : null;
            p.defaultIcon = write(dir, "default_icon.png", 160, 160, rgb(0x80, 0x80, 0x80), 0);
            p.firstIcon = write(dir, "first_icon.png", 160, 160, rgb(0x40, 0xB0, 0x60), 0);
            for (int i = 0; i < iconCount; ++i) {
                float hue = (float) i / iconCount;
                p.icons.add(write(dir, "icon_" + i + ".png", 160, 160, hsb(hue, 0.6f, 0.9f), i + 1));
            }
        } catch (IOException e) {
            System.err.println("[host] more games: cannot write pictures into " + folder + ": " + e);
            return null;
        }
        return p;
    }

    private static String write(File dir, String name, int w, int h, int fill, int dots) throws IOException {
        File file = new File(dir, name);
        try (OutputStream out = new FileOutputStream(file)) {
            out.write(png(card(w, h, fill, dots), w, h));
        }
        return file.getAbsolutePath();
    }

    /** A card: the fill with rounded corners, a thin white frame just inside, the dots. */
    static int[] card(int w, int h, int fill, int dots) {
        int[] argb = new int[w * h];
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int colour = 0;
                if (inRoundRect(x, y, 0, 0, w, h, 8)) {
                    colour = fill;
                }
                boolean onFrame = inRoundRect(x, y, 2, 2, w - 4, h - 4, 7)
                        && !inRoundRect(x, y, 3, 3, w - 6, h - 6, 6);
                if (onFrame) {
                    colour = WHITE;
                }
                argb[y * w + x] = colour;
            }
        }
        for (int i = 0; i < dots; ++i) {
            int left = 10 + (i % 6) * (DOT + 6);
            int top = h / 2 - DOT / 2 + (i / 6) * (DOT + 6);
            for (int y = Math.max(top, 0); y < Math.min(top + DOT, h); ++y) {
                for (int x = Math.max(left, 0); x < Math.min(left + DOT, w); ++x) {
                    if (inRoundRect(x, y, left, top, DOT, DOT, DOT / 2)) {
                        argb[y * w + x] = WHITE;
                    }
                }
            }
        }
        return argb;
    }

    /** Whether the centre of pixel (x, y) lies in the w x h rectangle at (left, top) with corners of radius r. */
    private static boolean inRoundRect(int x, int y, int left, int top, int w, int h, int r) {
        double px = x + 0.5, py = y + 0.5;
        if (px < left || py < top || px > left + w || py > top + h) {
            return false;
        }
        double dx = Math.max(Math.max(left + r - px, px - (left + w - r)), 0);
        double dy = Math.max(Math.max(top + r - py, py - (top + h - r)), 0);
        return dx * dx + dy * dy <= (double) r * r;
    }

    /** A PNG of 8-bit RGBA rows, each unfiltered. */
    static byte[] png(int[] argb, int w, int h) throws IOException {
        byte[] raw = new byte[h * (1 + w * 4)];
        int at = 0;
        for (int y = 0; y < h; ++y) {
            raw[at++] = 0;
            for (int x = 0; x < w; ++x) {
                int c = argb[y * w + x];
                raw[at++] = (byte) (c >>> 16);
                raw[at++] = (byte) (c >>> 8);
                raw[at++] = (byte) c;
                raw[at++] = (byte) (c >>> 24);
            }
        }
        Deflater deflater = new Deflater();
        deflater.setInput(raw);
        deflater.finish();
        ByteArrayOutputStream packed = new ByteArrayOutputStream();
        byte[] buffer = new byte[8192];
        while (!deflater.finished()) {
            packed.write(buffer, 0, deflater.deflate(buffer));
        }
        deflater.end();

        ByteArrayOutputStream file = new ByteArrayOutputStream();
        file.write(new byte[] {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
        ByteArrayOutputStream header = new ByteArrayOutputStream();
        DataOutputStream fields = new DataOutputStream(header);
        fields.writeInt(w);
        fields.writeInt(h);
        fields.write(new byte[] {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter choice, no interlace
        chunk(file, "IHDR", header.toByteArray());
        chunk(file, "IDAT", packed.toByteArray());
        chunk(file, "IEND", new byte[0]);
        return file.toByteArray();
    }

    private static void chunk(ByteArrayOutputStream file, String type, byte[] data) throws IOException {
        DataOutputStream out = new DataOutputStream(file);
        byte[] name = type.getBytes(java.nio.charset.StandardCharsets.US_ASCII);
        out.writeInt(data.length);
        out.write(name);
        out.write(data);
        CRC32 crc = new CRC32();
        crc.update(name);
        crc.update(data);
        out.writeInt((int) crc.getValue());
    }

    private static int rgb(int r, int g, int b) {
        return 0xFF000000 | (r << 16) | (g << 8) | b;
    }

    /** Hue, saturation and brightness in 0..1 to opaque ARGB, the usual six-sector model. */
    static int hsb(float hue, float saturation, float brightness) {
        float h = (hue - (float) Math.floor(hue)) * 6.0f;
        int sector = (int) h;
        float f = h - sector;
        float p = brightness * (1.0f - saturation);
        float q = brightness * (1.0f - saturation * f);
        float t = brightness * (1.0f - saturation * (1.0f - f));
        float r, g, b;
        switch (sector) {
            case 0: r = brightness; g = t; b = p; break;
            case 1: r = q; g = brightness; b = p; break;
            case 2: r = p; g = brightness; b = t; break;
            case 3: r = p; g = q; b = brightness; break;
            case 4: r = t; g = p; b = brightness; break;
            default: r = brightness; g = p; b = q; break;
        }
        return rgb(Math.round(r * 255), Math.round(g * 255), Math.round(b * 255));
    }
}
