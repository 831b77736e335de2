#!/usr/bin/env python3
"""Writes the sample PLC project samples/plant/: project file, descriptor XML,
three sectioned device files with their channel descriptions, their symbol
files, the hardware model and the common symbol list.

    python3 scripts/make_sample_plant.py [OUTPUT-FOLDER]

The output is the same on every run, so the committed files can be regrown and
compared. The formats are described in src/plc/README.md.
"""
import os
import random
import sys
from xml.sax.saxutils import quoteattr

RAM = 0x30000000
NVRAM = 0x22000000
SYSMEM = 0x24000000

# A fixed file time (2024-03-04 08:15:00 local wall clock) for the section headers.
SECTION_TIME = "01DA6E0C2E4B9800"


class Node:
    """A channel member: name, type, offset from its parent, size, optional
    element count (arrays), bit (bits) and members."""

    def __init__(self, name, type_, offset, size, count=0, bit=None, members=(), flags=0):
        self.name = name
        self.type = type_
        self.offset = offset
        self.size = size
        self.count = count
        self.bit = bit
        self.members = list(members)
        self.flags = flags


class Channel:
    def __init__(self, name, symbol, address, root, attrs=(), flags=2, pos=(-1, -1), file_id=None):
        self.name = name          # attrib_0; "" for a channel without a name
        self.symbol = symbol      # the PLC symbol; arrays carry their count: tab[10]
        self.address = address
        self.root = root          # Node describing the channel's own data
        self.attrs = list(attrs)
        self.flags = flags
        self.pos = pos
        self.file_id = file_id


def struct(name, offset, members, flags=0):
    size = max(m.offset + (1 if m.type == "bit" else m.size) for m in members)
    size += size % 2
    return Node(name, "struct", offset, size, members=members, flags=flags)


def array(name, offset, count, element):
    stride = 1 if element.type == "bit" else element.size
    size = (count * stride + 7) // 8 if element.type == "bit" else count * stride
    return Node(name, "array", offset, size, count=count, members=[element])


def bit(name, offset, number):
    return Node(name, "bit", offset, 1, bit=number)


def word(name, offset, type_="word"):
    sizes = {"byte": 1, "word": 2, "int": 2, "safe word": 2, "safe int": 2, "longword": 4,
             "longint": 4, "safe longword": 4, "safe longint": 4, "float": 4, "dataptr": 4}
    return Node(name, type_, offset, sizes[type_])


# --- channel XML -------------------------------------------------------------

def typedef_xml(node, symbol, address, indent, mem=None):
    attrs = [("symbol", symbol), ("address", "0x%X" % address if indent == 3 else str(address)),
             ("range", str(node.size)), ("type", node.type)]
    if node.count:
        attrs.append(("count", str(node.count)))
    if node.bit is not None:
        attrs.append(("bitn", str(node.bit)))
    if node.flags:
        attrs.append(("flags", str(node.flags)))
    if mem:
        attrs.append(("mem", mem))
    pad = "\t" * indent
    text = pad + "<typedef " + " ".join("%s=%s" % (k, quoteattr(v)) for k, v in attrs)
    if not node.members:
        return text + "/>\n"
    text += ">\n"
    for m in node.members:
        text += typedef_xml(m, m.name, m.offset, indent + 1)
    return text + pad + "</typedef>\n"


def channel_xml(plc_attrs, files, channels):
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
           "<plc " + " ".join("%s=%s" % (k, quoteattr(v)) for k, v in plc_attrs) + ">\n"]
    for number, ident in files:
        out.append("\t<file number=%s ident=%s/>\n" % (quoteattr(str(number)), quoteattr(ident)))
    for c in channels:
        attrs = []
        if c.file_id is not None:
            attrs.append(("file_id", str(c.file_id)))
        if c.pos != (-1, -1):
            attrs += [("pos_x", str(c.pos[0])), ("pos_y", str(c.pos[1]))]
        attrs += [("symbol", c.symbol), ("ident", c.symbol.split("[")[0]),
                  ("fix_available", "1"), ("fix", "0"), ("attrib_0", c.name)]
        for i, a in enumerate(c.attrs, start=1):
            attrs.append(("attrib_%d" % i, a))
        attrs.append(("symbol_format", "%s"))
        out.append("\t\t<channel " + " ".join("%s=%s" % (k, quoteattr(v)) for k, v in attrs) + ">\n")
        root = Node(c.root.name, c.root.type, 0, c.root.size, c.root.count, c.root.bit, c.root.members,
                    c.flags)
        out.append(typedef_xml(root, c.symbol, c.address, 3, mem="ram"))
        out.append("\t\t</channel>\n")
    out.append("</plc>\n")
    return "".join(out)


# --- symbol files --------------------------------------------------------------

def fmt_symbol(name, type_, address, size, value=0, mask=0, count=None, stride=None):
    line = "%-28s %-14s 0x%08X %5d 0x%04X 0x%02X" % (name, type_.replace(" ", "_"), address, size, value, mask)
    if count is not None:
        line += " %5d %3d" % (count, stride)
    return line


def node_symbols(prefix, node, address, out):
    """Symbol lines of a channel node and its members (element templates "x[]")."""
    if node.type == "array":
        element = node.members[0]
        stride = 1 if element.type == "bit" else element.size
        out.append(fmt_symbol(prefix, "array", address, node.size, count=node.count, stride=stride))
        node_symbols(prefix + "[]", element, address + element.offset, out)
    elif node.type == "struct":
        out.append(fmt_symbol(prefix, "struct", address, node.size))
        for m in node.members:
            node_symbols(prefix + "." + m.name, m, address + m.offset, out)
    elif node.type == "bit":
        out.append(fmt_symbol(prefix, "bit", address, 1, value=node.bit, mask=1 << node.bit))
    else:
        out.append(fmt_symbol(prefix, node.type, address, node.size))


def plain_symbols(rng, device_tag, base, count):
    """Plain process variables of a device: measurements, set points, counters, flags."""
    kinds = [("AI", "int", 2), ("SP", "word", 2), ("CNT", "longword", 4), ("TMR", "word", 2),
             ("FLT", "float", 4), ("ST", "byte", 1)]
    places = ["Inlet", "Outlet", "Feed", "Return", "Tank", "Mixer", "Dryer", "Fan", "Heater",
              "Valve", "Silo", "Press", "Belt", "Cooler", "Dosing", "Flush"]
    lines = []
    address = base
    for i in range(count):
        prefix, type_, size = kinds[i % len(kinds)]
        place = places[(i * 7 + rng.randrange(len(places))) % len(places)]
        name = "%s_%s_%s%02d" % (prefix, device_tag, place, i)
        if address % size:
            address += size - address % size
        lines.append(fmt_symbol(name, type_, address, size))
        address += size
    # A few flags packed into bytes.
    for i in range(24):
        lines.append(fmt_symbol("DI_%s_Switch%02d" % (device_tag, i), "bit", address + i // 8, 1,
                                value=i % 8, mask=1 << (i % 8)))
    return lines


def symbol_file(title, channels, extra):
    lines = ["QVSYM 1", "# " + title,
             "# name                         type           address    size  value  mask count stride"]
    for c in channels:
        node_symbols(c.symbol.split("[")[0], c.root, c.address, lines)
    lines += extra
    return "\n".join(lines) + "\n"


# --- device files --------------------------------------------------------------

def device_file(device, program_lines, xml):
    out = ["$HEADER Version 1 4 0 Build Mar 4 2024 Time %s" % SECTION_TIME,
           "project=Plant", "device=%s" % device,
           "$PROGRAM Version 3 1 Firmware 2 7",
           ] + program_lines + [
           "$VIS_GEN Version 2 0 Time %s" % SECTION_TIME,
           "*** Binary ***"]
    return "\r\n".join(out) + "\r\n" + xml + "*** End_Of_Binary ***\r\n$END\r\n"


def program(rng, device, count):
    ops = ["LD", "AND", "OR", "ST", "ADD", "SUB", "CMP", "JMP"]
    return ["  %s %s_%03d" % (ops[rng.randrange(len(ops))], device.upper(), i) for i in range(count)]


def boiler():
    boiler_members = [word("temp", 0), word("pressure", 2, "int"), word("setpoint", 4),
                      bit("burner_on", 6, 0), bit("alarm", 6, 1), word("status", 7, "byte")]
    channels = [
        Channel("Boiler 1", "Boiler1", RAM + 0x0000, struct("Boiler1", 0, boiler_members),
                ["Boiler house, unit 1", "degC", "", "panel 1"], pos=(40, 60), file_id=1),
        Channel("Boiler 2", "Boiler2", RAM + 0x0010, struct("Boiler2", 0, boiler_members),
                ["Boiler house, unit 2", "degC", "", "panel 1"], pos=(40, 120), file_id=1),
        Channel("Flue gas", "FlueTemp[6]", RAM + 0x0020, array("FlueTemp", 0, 6, word("", 0)),
                ["Flue gas temperatures", "degC"]),
        Channel("Burner", "Burner", RAM + 0x0040,
                struct("Burner", 0, [word("power", 0), word("starts", 2, "longword"),
                                     struct("flame", 6, [word("intensity", 0), bit("detected", 2, 3)])]),
                ["Burner control", "%"], flags=0),
        Channel("Heating curve", "HeatCurve[4]", NVRAM + 0x0100,
                array("HeatCurve", 0, 4, struct("", 0, [word("outdoor", 0, "int"), word("flow", 2)])),
                ["Heating curve points"], file_id=2),
    ]
    return channels


def pumps():
    pump = struct("", 0, [word("speed", 0), word("current", 2), bit("running", 4, 0), bit("fault", 4, 1),
                          word("hours", 6, "longword")])
    return [
        Channel("Pumps", "Pump[4]", RAM + 0x0200, array("Pump", 0, 4, pump), ["Circulation pumps", "rpm"]),
        Channel("Valves", "Valves[16]", RAM + 0x0240, array("Valves", 0, 16, bit("", 0, 0)), ["Zone valves"]),
        Channel("Tank levels", "TankLevel[8]", RAM + 0x0250, array("TankLevel", 0, 8, word("", 0)),
                ["Storage tanks", "cm"]),
        Channel("Station", "Station", RAM + 0x0270,
                struct("Station", 0, [word("mode", 0, "byte"), word("setpoint", 2, "float"),
                                      word("flow", 6, "safe word")]), ["Pump station"]),
        Channel("", "Spare", RAM + 0x0280, struct("Spare", 0, [word("a", 0), word("b", 2)]), []),
    ]


def filling():
    head = struct("", 0, [word("weight", 0, "int"), bit("open", 2, 0), bit("done", 2, 1)])
    return [
        Channel("Filling line", "Line", RAM + 0x0400,
                struct("Line", 0, [word("speed", 0), word("count", 2, "longword"),
                                   struct("recipe", 6, [word("id", 0), word("fill_ml", 2), word("temp", 4, "int")])]),
                ["Filling line", "bottles/h"], file_id=1),
        Channel("Heads", "Heads[12]", RAM + 0x0420, array("Heads", 0, 12, head), ["Filling heads", "g"]),
        Channel("Counters", "Counters[10]", NVRAM + 0x0200, array("Counters", 0, 10, word("", 0, "longword")),
                ["Shift counters"]),
        Channel("Conveyor", "Conveyor", RAM + 0x0480,
                struct("Conveyor", 0, [word("speed", 0), bit("run", 2, 0), bit("jam", 2, 5)]), ["Conveyor"]),
    ]


COMMON = [("SYS_Seconds", "byte", SYSMEM + 0x100, 1), ("SYS_Minutes", "byte", SYSMEM + 0x101, 1),
          ("SYS_Hours", "byte", SYSMEM + 0x102, 1), ("SYS_Day", "byte", SYSMEM + 0x103, 1),
          ("SYS_Month", "byte", SYSMEM + 0x104, 1), ("SYS_Year", "word", SYSMEM + 0x106, 2),
          ("SYS_CycleTime", "word", SYSMEM + 0x108, 2), ("SYS_CycleMax", "word", SYSMEM + 0x10A, 2),
          ("SYS_Errors", "longword", SYSMEM + 0x10C, 4)]


def common_symbols():
    lines = ["QVSYM 1", "# Common symbols of every PLC (PLC 31)"]
    for name, type_, address, size in COMMON:
        lines.append(fmt_symbol(name, type_, address, size))
    for i in range(8):
        lines.append(fmt_symbol("SYS_Clock%d" % i, "bit", SYSMEM + 0x110, 1, value=i, mask=1 << i))
    for i in range(40):
        lines.append(fmt_symbol("SYS_Flag%02d" % i, "bit", SYSMEM + 0x120 + i // 8, 1, value=i % 8, mask=1 << (i % 8)))
    lines.append(fmt_symbol("SYS_Inputs", "array", SYSMEM + 0x140, 16, count=8, stride=2))
    lines.append(fmt_symbol("SYS_Inputs[]", "word", SYSMEM + 0x140, 2))
    return "\n".join(lines) + "\n"


def write(path, text, newline="\n"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text if newline == "\n" else text.replace("\n", newline))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "samples", "plant")
    rng = random.Random(20240304)
    devices = [
        ("boiler", "Boiler house", "KR50-C2", 1, boiler(), [("type", "KR50-C2"), ("addr", "1")],
         [(1, "boiler.cfg[cfg][+1]"), (2, "curves.dat[nv][2-]")], RAM + 0x1000),
        ("pumps", "Pump station", "LX210", 2, pumps(), [("type", "LX210")], [], RAM + 0x2000),
        ("filling", "Filling line", "V8-NODE", 3, filling(), [("type", "V8-NODE")],
         [(1, "recipes.dat[rc][+4]")], RAM + 0x3000),
    ]
    descriptor = ['<?xml version="1.0" encoding="UTF-8"?>',
                  '<project name="Plant" hwmodel="plant.hwm">']
    for tag, title, type_, plc, channels, plc_attrs, files, plain_base in devices:
        descriptor.append('\t<device name=%s path="devices\\" dnl="%s.dnl" type="%s" plc="%d" symbols="symbols/%s.sym"/>'
                          % (quoteattr(title), tag, type_, plc, tag))
        xml = channel_xml(plc_attrs, files, channels)
        write(os.path.join(out, "devices", tag + ".dnl"), device_file(tag, program(rng, tag, 40), xml))
        write(os.path.join(out, "symbols", tag + ".sym"),
              symbol_file("%s (%s, PLC %d)" % (title, type_, plc), channels,
                          plain_symbols(rng, tag[:3].upper(), plain_base, 110)))
    descriptor.append("</project>")
    write(os.path.join(out, "plant.xml"), "\n".join(descriptor) + "\n")
    write(os.path.join(out, "plant.prj"),
          "[project]\nname=Plant\ndescription=Heating plant with pump station and filling line\n", "\r\n")
    write(os.path.join(out, "plant.hwm"), "\n".join([
        "QVHWM 1",
        "# Node drivers of the PLC types of the plant project",
        "driver TLX_MASTER 0xFDFB",
        "driver ETH_TCP 0x0102",
        "driver SER_RS485 0x0201",
        "node BH_NODE 1",
        "node PUMP_NODE 2",
        "node FILL_NODE 3",
        "node PANEL_ETH 12",
        "plc KR50-C2 TLX_MASTER BH_NODE",
        "plc LX210 ETH_TCP PANEL_ETH TLX_MASTER PUMP_NODE",
        "plc V8-NODE SER_RS485 PANEL_ETH TLX_MASTER FILL_NODE",
    ]) + "\n")
    write(os.path.join(out, "commonsymb.sym"), common_symbols())


if __name__ == "__main__":
    main()
