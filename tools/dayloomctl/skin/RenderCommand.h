/*
 * Declares the render subcommand; only --out is required and must end in .bmp or .png, and every
 * other option falls back to a default chosen in RenderCommand.cpp when left out.
 */
#pragma once

#include "Command.h"

class RenderCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("render"); }
    QString summary() const override {
        return QStringLiteral("Draws the desktop picture of a month into a file, as the wallpaper would show it, "
                              "without touching the desktop. --background stands for the user's wallpaper, "
                              "--size for the screen and --scale for its device pixel ratio.");
    }
    QString synopsis() const override {
        return QStringLiteral("--out PATH(.bmp|.png) [--skin INI|NAME] [--date YYYY-MM-DD] [--size WIDTHxHEIGHT] "
                              "[--background IMAGE] [--work-area X,Y,W,H] [--scale RATIO]");
    }
    int run(const QStringList& arguments, CommandContext& context) override;
};
