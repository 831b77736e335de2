/* Quillvane web runtime stand-in.
 *
 * Lays out an exported page the way the page canvas shows it: every element
 * (div.kv) at its coded position and size, with its font, alignment, border,
 * colours and text. It reads the attributes the export writes and talks to
 * no PLC: values stay unknown and are shown as the exported text.
 *
 *   body xp   "refresh;page width;page height;picture width;picture height;address:port;show-IP mode"
 *   div  xy   "left;top;width;height;mode+4*value shown;align+4*align2;font family;font size (pt);font style;look bits"
 *        xc   "b:<colour>;f:<colour>;v1:<limit>;b1:..;f1:..;v2:..;b2:..;f2:.."  (b background, f text)
 *        xp   per element kind; ";" inside a text part is written as "%%SEMICO"
 *
 * KvIni(options) runs from the body's onload; RmAds() from the end of the page.
 */
(function () {
    "use strict";

    var FAMILIES = [
        "Arial, Helvetica, sans-serif",
        "\"Courier New\", Courier, monospace",
        "\"Times New Roman\", Times, serif"
    ];
    var JUSTIFY = ["flex-start", "center", "flex-end"];
    var showNotice = true;

    function ints(text, count) {
        var parts = (text || "").split(";");
        var out = [];
        for (var i = 0; i < count; ++i) {
            var n = parseInt(parts[i], 10);
            out.push(isNaN(n) ? 0 : n);
        }
        return out;
    }

    function unescapeText(text) {
        return text.split("%%SEMICO").join(";");
    }

    // The text parts of an attribute value split at ";".
    function parts(text) {
        if (!text)
            return [];
        var out = text.split(";");
        for (var i = 0; i < out.length; ++i)
            out[i] = unescapeText(out[i]);
        return out;
    }

    // Points to the canvas's pixel height at 96 dots per inch.
    function pointsToPixels(points) {
        var h = Math.round(points * 96 / 72);
        return h - Math.trunc(h * h * 20 / 10000);
    }

    function colours(xc) {
        var out = {};
        if (!xc)
            return out;
        var items = xc.split(";");
        for (var i = 0; i < items.length; ++i) {
            var colon = items[i].indexOf(":");
            if (colon > 0)
                out[items[i].substring(0, colon)] = items[i].substring(colon + 1);
        }
        return out;
    }

    // What an element shows without a PLC value.
    function shownText(el, kind) {
        var text = el.textContent;
        var xp = el.getAttribute("xp");
        var list = parts(xp);
        switch (kind) {
        case "vdp":
        case "prg":
            // prefix and postfix around the unknown value
            if (list.length >= 2)
                return list[0] + text + list[1];
            return text;
        case "btn":
            // the on text, as the page canvas shows the button
            return list.length >= 1 && list[0] !== "" ? list[0] : text;
        default:
            return text;
        }
    }

    function layoutElement(el) {
        var xy = ints(el.getAttribute("xy"), 10);
        var kind = (el.className || "").replace(/^kv\s*/, "").split(/\s+/)[0];
        var align = xy[5] & 3, align2 = (xy[5] >> 2) & 3;
        var family = FAMILIES[xy[6]] || FAMILIES[0];
        var size = xy[7] > 0 ? xy[7] : 12;
        var style = xy[8], look = xy[9];
        var c = colours(el.getAttribute("xc"));
        var s = el.style;

        s.left = xy[0] + "px";
        s.top = xy[1] + "px";
        s.width = Math.max(xy[2], 0) + "px";
        s.height = Math.max(xy[3], 0) + "px";
        s.fontFamily = family;
        s.fontSize = pointsToPixels(size) + "px";
        s.fontWeight = (style & 2) ? "bold" : "normal";
        s.fontStyle = (style & 1) ? "italic" : "normal";
        s.justifyContent = JUSTIFY[align] || "center";
        s.alignItems = JUSTIFY[align2] || "center";
        s.textAlign = ["left", "center", "right"][align] || "center";
        if (look & 4)
            s.borderStyle = "none";
        if (c.b)
            s.background = c.b;
        if (c.f)
            s.color = c.f;

        var text = shownText(el, kind);
        if (kind === "img") {
            // the first picture of the list
            var list = parts(el.getAttribute("xp"));
            if (list.length >= 1 && list[0] !== "") {
                s.backgroundImage = "url('" + encodeURI(list[0]).replace(/'/g, "%27") + "')";
                s.backgroundSize = "100% 100%";
                s.backgroundRepeat = "no-repeat";
                text = "";
            }
            // The alignment codes place the picture; a text stays centred.
            s.justifyContent = "center";
            s.alignItems = "center";
        }
        if (text !== el.textContent)
            el.textContent = text;
        el.setAttribute("data-kind", kind);
    }

    // Puts the page's elements into one box of the page's size and places it
    // in the window as the placement option asks: 0 top left, 1 centred
    // across, 2 centred, 3 fitted to the window's width, 4 fitted to the window.
    function placePage(page, width, height, placement) {
        var fit = function () {
            var vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
            var scale = 1, left = 0, top = 0;
            if (placement === 3 && width > 0)
                scale = vw / width;
            else if (placement === 4 && width > 0 && height > 0)
                scale = Math.min(vw / width, vh / height);
            if (placement === 1 || placement === 2 || placement === 4)
                left = Math.max(0, (vw - width * scale) / 2);
            if (placement === 2 || placement === 4)
                top = Math.max(0, (vh - height * scale) / 2);
            page.style.left = left + "px";
            page.style.top = top + "px";
            page.style.transform = scale !== 1 ? "scale(" + scale + ")" : "";
        };
        fit();
        if (placement !== 0)
            window.addEventListener("resize", fit);
    }

    window.KvIni = function (options) {
        options = options || {};
        window.KvOptions = options;
        var body = document.body;
        var xp = (body.getAttribute("xp") || "").split(";");
        var width = parseInt(xp[1], 10) || 0, height = parseInt(xp[2], 10) || 0;

        var page = document.createElement("div");
        page.className = "kv-page";
        page.style.width = width + "px";
        page.style.height = height + "px";
        // The background picture belongs to the page, not the window.
        page.style.backgroundImage = body.style.backgroundImage;
        page.style.backgroundRepeat = "no-repeat";
        body.style.backgroundImage = "none";

        var elements = body.querySelectorAll("div.kv");
        for (var i = 0; i < elements.length; ++i) {
            layoutElement(elements[i]);
            page.appendChild(elements[i]);
        }
        body.insertBefore(page, body.firstChild);
        placePage(page, width, height, parseInt(options.xyc, 10) || 0);

        if (showNotice) {
            var note = document.createElement("div");
            note.className = "kv-note";
            note.textContent = "Quillvane";
            body.appendChild(note);
        }

        // With "#kvcheck" in the address each element records the box the
        // browser gave it, relative to the page, for layout checks.
        if (window.location.hash === "#kvcheck") {
            var origin = page.getBoundingClientRect();
            for (var j = 0; j < elements.length; ++j) {
                var r = elements[j].getBoundingClientRect();
                elements[j].setAttribute("data-kvbox", [Math.round(r.left - origin.left), Math.round(r.top - origin.top),
                    Math.round(r.width), Math.round(r.height)].join(";"));
            }
            body.setAttribute("data-kvready", "1");
        }
    };

    window.RmAds = function () {
        showNotice = false;
        var notes = document.querySelectorAll(".kv-note");
        for (var i = 0; i < notes.length; ++i)
            notes[i].parentNode.removeChild(notes[i]);
    };
})();
