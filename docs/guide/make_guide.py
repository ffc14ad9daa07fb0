#!/usr/bin/python3
"""Makes the user's guide, one HTML file that needs nothing beside it, from its Markdown source.

    make_guide.py SOURCE.md PICTURE_FOLDER OUTPUT.html

The pictures that the source names are looked up in PICTURE_FOLDER and put into the page
itself, so that the guide can be copied, opened from the Start menu or from a package's
documents folder alone. Needs Python-Markdown (Debian package python3-markdown).
"""
import base64
import html
import pathlib
import re
import sys

import markdown

PAGE = """<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<style>
body {{ font-family: "Segoe UI", "Liberation Sans", Arial, sans-serif; line-height: 1.45;
       max-width: 52em; margin: 1.5em auto; padding: 0 1em; color: #1a1a1a; }}
h1, h2, h3 {{ color: #334d66; line-height: 1.2; }}
h2 {{ border-bottom: 1px solid #c8c8c8; padding-bottom: 0.2em; margin-top: 1.8em; }}
code, pre {{ font-family: Consolas, "Liberation Mono", monospace; font-size: 0.92em; }}
pre {{ background: #f4f4f4; border: 1px solid #e0e0e0; padding: 0.6em 0.8em; overflow-x: auto; }}
table {{ border-collapse: collapse; margin: 0.8em 0; }}
th, td {{ border: 1px solid #c8c8c8; padding: 0.25em 0.6em; text-align: left;
         vertical-align: top; }}
th {{ background: #e4e4e4; }}
img {{ max-width: 100%; border: 1px solid #c8c8c8; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""

PICTURE = re.compile(r'(<img alt="[^"]*" src=")([^"]+)(")')


def embed_pictures(body, folder):
    def data_url(match):
        picture = folder / match.group(2)
        encoded = base64.b64encode(picture.read_bytes()).decode("ascii")
        return match.group(1) + "data:image/png;base64," + encoded + match.group(3)

    return PICTURE.sub(data_url, body)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, folder, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    text = source.read_text(encoding="utf-8")
    title = text.splitlines()[0].lstrip("# ").strip()
    body = markdown.markdown(text, extensions=["tables", "fenced_code"], output_format="html")
    page = PAGE.format(title=html.escape(title), body=embed_pictures(body, folder))
    pathlib.Path(output).write_text(page, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
