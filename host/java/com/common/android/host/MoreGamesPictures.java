package com.common.android.host;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import javax.imageio.ImageIO;

/**
 * The pictures a more-games service would download: each a coloured card with its number
 * of white dots (icon i has i + 1), so a screenshot tells them apart. No text: the JDK's
 * font code is not clean under the JNI checks the tests run with.
 */
public final class MoreGamesPictures {
    public String button;
    public String smallButton;
    public String defaultIcon;
    public String firstIcon;
    public final List<String> icons = new ArrayList<>();

    private MoreGamesPictures() {}

    /**
     * Loads the drawing and PNG classes on a daemon thread of their own, by drawing and
     * encoding one small card in memory. Their first use costs far more than a picture
     * (about 150 ms against 15), and the game waits for the download notice's pictures on
     * its main thread when making them takes longer than the download delay.
     */
    public static void warmUp() {
        Thread warm = new Thread(() -> {
            try {
                ImageIO.write(card(160, 160, Color.getHSBColor(0.5f, 0.6f, 0.9f), 3), "png",
                        new ByteArrayOutputStream());
            } catch (Throwable t) {
                System.err.println("[host] more games: warming the picture classes failed: " + t);
            }
        }, "MoreGamesWarmUp");
        warm.setDaemon(true);
        warm.start();
    }

    /** Writes every picture into folder; null (and a line on stderr) when it cannot. */
    public static MoreGamesPictures generate(String folder, int iconCount, boolean withSmall) {
        File dir = new File(folder);
        if (!dir.isDirectory() && !dir.mkdirs()) {
            System.err.println("[host] more games: cannot create folder " + folder);
            return null;
        }
        MoreGamesPictures p = new MoreGamesPictures();
        try {
            p.button = write(dir, "button.png", 103, 142, new Color(0xE0, 0x50, 0x90), 0);
            p.smallButton = withSmall ? write(dir, "small_button.png", 90, 96, new Color(0x50, 0x90, 0xE0), 0) : null;
            p.defaultIcon = write(dir, "default_icon.png", 160, 160, new Color(0x80, 0x80, 0x80), 0);
            p.firstIcon = write(dir, "first_icon.png", 160, 160, new Color(0x40, 0xB0, 0x60), 0);
            for (int i = 0; i < iconCount; ++i) {
                float hue = iconCount == 0 ? 0 : (float) i / iconCount;
                p.icons.add(write(dir, "icon_" + i + ".png", 160, 160, Color.getHSBColor(hue, 0.6f, 0.9f), i + 1));
            }
        } catch (IOException e) {
            System.err.println("[host] more games: cannot write pictures into " + folder + ": " + e);
            return null;
        }
        return p;
    }

    private static String write(File dir, String name, int w, int h, Color fill, int dots) throws IOException {
        BufferedImage image = card(w, h, fill, dots);
        File file = new File(dir, name);
        if (!ImageIO.write(image, "png", file)) {
            throw new IOException("no PNG writer");
        }
        return file.getAbsolutePath();
    }

    private static BufferedImage card(int w, int h, Color fill, int dots) {
        BufferedImage image = new BufferedImage(w, h, BufferedImage.TYPE_INT_ARGB);
        Graphics2D g = image.createGraphics();
        g.setColor(fill);
        g.fillRoundRect(0, 0, w, h, 16, 16);
        g.setColor(Color.WHITE);
        g.drawRoundRect(2, 2, w - 5, h - 5, 14, 14);
        int size = 12;
        for (int i = 0; i < dots; ++i) {
            g.fillOval(10 + (i % 6) * (size + 6), h / 2 - size / 2 + (i / 6) * (size + 6), size, size);
        }
        g.dispose();
        return image;
    }
}
