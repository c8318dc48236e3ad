// The .NET side of the desktop save format: the game's record classes, stored and read by the
// runtime's own BinaryFormatter. Built into Assembly-CSharp.exe so its assembly name is the
// library name the save files carry.
//
//   write-save IN.json OUT     store the save record described by IN.json
//   write-save-grown IN OUT    the same, with each list grown item by item as the game does
//                              (spare capacity, a running version count)
//   write-settings IN.json OUT store the settings record described by IN.json
//   read FILE                  print the record in FILE as JSON (null marks an absent value)
//   bench-save IN.json N       time N stores and N reads of the save, print ns per operation
//
// IN.json is the phone JSON of the record; null stands for an absent list, array, entry or
// string. Strings are interned, so equal strings are one object, as literals are in the game.

using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Numerics;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public class GlobalSave
{
    public enum TimeStyle { SyncDevice, x2, x3, x4 }
    public enum joystickStyle { ScreenBased, DpadSmall, DpadLarge }
    public enum ResOps { x1, x2, x3, Native }
    public enum Lang { English, Español }

    [Serializable]
    public class lootStorage
    {
        public string name;
        public int amountStored;
    }

    [Serializable]
    public class savedSettings
    {
        public float musicVol = 1f;
        public float voiceVol = 1f;
        public float turnSens = 1f;
        public joystickStyle joystickMode;
        public Lang language;
        public TimeStyle _timeStyle;
        public ResOps _res;
        public bool antialias;
    }

    [Serializable]
    public class SettingData
    {
        public savedSettings settings;
    }

    [Serializable]
    public class AllData
    {
        public lootStorage[] UL_lootStorage;
        public lootStorage[] UL_inventory;
        public lootStorage[] UL_sheriff;
        public int chapter;
        public bool valentino;
        public List<string> outfitsOwned;
        public List<string> gunsOwned;
        public List<string> HorsesOwned;
        public float GamePlaytime;
        public float GamePlaytimeHours;
        public int _loot;
        public int notoriety;
        public int gun_current;
        public int horse_current;
        public float[] cityHealth;
        public TimeStyle _timeStyle;
        public bool tutorial;
        public bool tutorial2;
        public bool tutorial3;
        public bool tutorial_stealth;
    }
}

public static class SavePeer
{
    public static int Main(string[] args)
    {
        try
        {
            if (args.Length == 3 && args[0] == "write-save")
            {
                Store(args[2], ToAllData(Json.Parse(File.ReadAllText(args[1], Encoding.UTF8))));
                return 0;
            }
            if (args.Length == 3 && args[0] == "write-save-grown")
            {
                grownLists = true;
                Store(args[2], ToAllData(Json.Parse(File.ReadAllText(args[1], Encoding.UTF8))));
                return 0;
            }
            if (args.Length == 3 && args[0] == "write-settings")
            {
                Store(args[2], ToSettingData(Json.Parse(File.ReadAllText(args[1], Encoding.UTF8))));
                return 0;
            }
            if (args.Length == 2 && args[0] == "read")
            {
                object record;
                using (var file = File.OpenRead(args[1])) record = new BinaryFormatter().Deserialize(file);
                var stdout = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
                stdout.Write(ToJson(record));
                stdout.Flush();
                return 0;
            }
            if (args.Length == 3 && args[0] == "bench-save")
            {
                Bench(ToAllData(Json.Parse(File.ReadAllText(args[1], Encoding.UTF8))), int.Parse(args[2]));
                return 0;
            }
            Console.Error.WriteLine("usage: write-save IN OUT | write-settings IN OUT | read FILE | bench-save IN N");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("peer: " + e.GetType().Name + ": " + e.Message.Replace('\n', ' '));
            return 1;
        }
    }

    static void Store(string path, object record)
    {
        using (var file = File.Create(path)) new BinaryFormatter().Serialize(file, record);
    }

    static void Bench(GlobalSave.AllData data, int loops)
    {
        var formatter = new BinaryFormatter();
        var buffer = new MemoryStream();
        for (int i = 0; i < Math.Max(loops / 10, 10); ++i)  // let the JIT and caches settle
        {
            buffer.SetLength(0);
            formatter.Serialize(buffer, data);
            buffer.Position = 0;
            formatter.Deserialize(buffer);
        }
        var clock = Stopwatch.StartNew();
        for (int i = 0; i < loops; ++i)
        {
            buffer.SetLength(0);
            formatter.Serialize(buffer, data);
        }
        double storeNs = clock.Elapsed.TotalMilliseconds * 1e6 / loops;
        clock.Restart();
        for (int i = 0; i < loops; ++i)
        {
            buffer.Position = 0;
            formatter.Deserialize(buffer);
        }
        double readNs = clock.Elapsed.TotalMilliseconds * 1e6 / loops;
        Console.WriteLine("encode_ns " + storeNs.ToString("R", CultureInfo.InvariantCulture));
        Console.WriteLine("decode_ns " + readNs.ToString("R", CultureInfo.InvariantCulture));
    }

    // ---- JSON -> records ----

    static GlobalSave.AllData ToAllData(object json)
    {
        var o = (Dictionary<string, object>)json;
        var d = new GlobalSave.AllData();
        d.UL_lootStorage = Loot(Get(o, "UL_lootStorage"));
        d.UL_inventory = Loot(Get(o, "UL_inventory"));
        d.UL_sheriff = Loot(Get(o, "UL_sheriff"));
        d.chapter = Int(Get(o, "chapter"));
        d.valentino = Bool(Get(o, "valentino"));
        d.outfitsOwned = Strings(Get(o, "outfitsOwned"));
        d.gunsOwned = Strings(Get(o, "gunsOwned"));
        d.HorsesOwned = Strings(Get(o, "HorsesOwned"));
        d.GamePlaytime = Float(Get(o, "GamePlaytime"));
        d.GamePlaytimeHours = Float(Get(o, "GamePlaytimeHours"));
        d._loot = Int(Get(o, "_loot"));
        d.notoriety = Int(Get(o, "notoriety"));
        d.gun_current = Int(Get(o, "gun_current"));
        d.horse_current = Int(Get(o, "horse_current"));
        d.cityHealth = Floats(Get(o, "cityHealth"));
        d._timeStyle = (GlobalSave.TimeStyle)Int(Get(o, "_timeStyle"));
        d.tutorial = Bool(Get(o, "tutorial"));
        d.tutorial2 = Bool(Get(o, "tutorial2"));
        d.tutorial3 = Bool(Get(o, "tutorial3"));
        d.tutorial_stealth = Bool(Get(o, "tutorial_stealth"));
        return d;
    }

    static GlobalSave.SettingData ToSettingData(object json)
    {
        var o = (Dictionary<string, object>)Get((Dictionary<string, object>)json, "settings");
        var d = new GlobalSave.SettingData();
        if (o == null) return d;
        var s = new GlobalSave.savedSettings();
        s.musicVol = Float(Get(o, "musicVol"));
        s.voiceVol = Float(Get(o, "voiceVol"));
        s.turnSens = Float(Get(o, "turnSens"));
        s.joystickMode = (GlobalSave.joystickStyle)Int(Get(o, "joystickMode"));
        s.language = (GlobalSave.Lang)Int(Get(o, "language"));
        s._timeStyle = (GlobalSave.TimeStyle)Int(Get(o, "_timeStyle"));
        s._res = (GlobalSave.ResOps)Int(Get(o, "_res"));
        s.antialias = Bool(Get(o, "antialias"));
        d.settings = s;
        return d;
    }

    static object Get(Dictionary<string, object> o, string key)
    {
        object v;
        return o.TryGetValue(key, out v) ? v : null;
    }

    static int Int(object v) { return v == null ? 0 : int.Parse((string)((Json.Number)v).Text, CultureInfo.InvariantCulture); }
    static float Float(object v) { return v == null ? 0f : ExactFloat.Parse(((Json.Number)v).Text); }
    static bool Bool(object v) { return v != null && (bool)v; }
    static string Str(object v) { return v == null ? null : string.Intern((string)v); }

    static GlobalSave.lootStorage[] Loot(object v)
    {
        if (v == null) return null;
        var items = (List<object>)v;
        var result = new GlobalSave.lootStorage[items.Count];
        for (int i = 0; i < items.Count; ++i)
        {
            var e = (Dictionary<string, object>)items[i];
            if (e == null) continue;
            result[i] = new GlobalSave.lootStorage { name = Str(Get(e, "name")), amountStored = Int(Get(e, "amountStored")) };
        }
        return result;
    }

    static bool grownLists;

    static List<string> Strings(object v)
    {
        if (v == null) return null;
        var items = (List<object>)v;
        var result = new string[items.Count];
        for (int i = 0; i < items.Count; ++i) result[i] = Str(items[i]);
        if (!grownLists) return new List<string>(result);
        var grown = new List<string>();
        foreach (var s in result) grown.Add(s);
        return grown;
    }

    static float[] Floats(object v)
    {
        if (v == null) return null;
        var items = (List<object>)v;
        var result = new float[items.Count];
        for (int i = 0; i < items.Count; ++i) result[i] = Float(items[i]);
        return result;
    }

    // ---- records -> JSON ----

    static string ToJson(object record)
    {
        var b = new StringBuilder();
        var all = record as GlobalSave.AllData;
        if (all != null)
        {
            b.Append("{\"UL_lootStorage\":"); Loot(b, all.UL_lootStorage);
            b.Append(",\"UL_inventory\":"); Loot(b, all.UL_inventory);
            b.Append(",\"UL_sheriff\":"); Loot(b, all.UL_sheriff);
            b.Append(",\"chapter\":").Append(Num(all.chapter));
            b.Append(",\"valentino\":").Append(Bool(all.valentino));
            b.Append(",\"outfitsOwned\":"); Strings(b, all.outfitsOwned);
            b.Append(",\"gunsOwned\":"); Strings(b, all.gunsOwned);
            b.Append(",\"HorsesOwned\":"); Strings(b, all.HorsesOwned);
            b.Append(",\"GamePlaytime\":").Append(Num(all.GamePlaytime));
            b.Append(",\"GamePlaytimeHours\":").Append(Num(all.GamePlaytimeHours));
            b.Append(",\"_loot\":").Append(Num(all._loot));
            b.Append(",\"notoriety\":").Append(Num(all.notoriety));
            b.Append(",\"gun_current\":").Append(Num(all.gun_current));
            b.Append(",\"horse_current\":").Append(Num(all.horse_current));
            b.Append(",\"cityHealth\":");
            if (all.cityHealth == null) b.Append("null");
            else
            {
                b.Append('[');
                for (int i = 0; i < all.cityHealth.Length; ++i) { if (i > 0) b.Append(','); b.Append(Num(all.cityHealth[i])); }
                b.Append(']');
            }
            b.Append(",\"_timeStyle\":").Append(Num((int)all._timeStyle));
            b.Append(",\"tutorial\":").Append(Bool(all.tutorial));
            b.Append(",\"tutorial2\":").Append(Bool(all.tutorial2));
            b.Append(",\"tutorial3\":").Append(Bool(all.tutorial3));
            b.Append(",\"tutorial_stealth\":").Append(Bool(all.tutorial_stealth));
            b.Append('}');
            return b.ToString();
        }
        var settingData = (GlobalSave.SettingData)record;
        var s = settingData.settings;
        if (s == null) return "{\"settings\":null}";
        b.Append("{\"settings\":{\"musicVol\":").Append(Num(s.musicVol));
        b.Append(",\"voiceVol\":").Append(Num(s.voiceVol));
        b.Append(",\"turnSens\":").Append(Num(s.turnSens));
        b.Append(",\"joystickMode\":").Append(Num((int)s.joystickMode));
        b.Append(",\"language\":").Append(Num((int)s.language));
        b.Append(",\"_timeStyle\":").Append(Num((int)s._timeStyle));
        b.Append(",\"_res\":").Append(Num((int)s._res));
        b.Append(",\"antialias\":").Append(Bool(s.antialias));
        b.Append("}}");
        return b.ToString();
    }

    static string Num(int v) { return v.ToString(CultureInfo.InvariantCulture); }
    static string Num(float v)
    {
        if (v == 0f && (BitConverter.GetBytes(v)[3] & 0x80) != 0) return "-0.0";
        return v.ToString("G9", CultureInfo.InvariantCulture);
    }
    static string Bool(bool v) { return v ? "true" : "false"; }

    static void Loot(StringBuilder b, GlobalSave.lootStorage[] items)
    {
        if (items == null) { b.Append("null"); return; }
        b.Append('[');
        for (int i = 0; i < items.Length; ++i)
        {
            if (i > 0) b.Append(',');
            if (items[i] == null) { b.Append("null"); continue; }
            b.Append("{\"name\":"); Str(b, items[i].name);
            b.Append(",\"amountStored\":").Append(Num(items[i].amountStored)).Append('}');
        }
        b.Append(']');
    }

    static void Strings(StringBuilder b, List<string> items)
    {
        if (items == null) { b.Append("null"); return; }
        b.Append('[');
        for (int i = 0; i < items.Count; ++i) { if (i > 0) b.Append(','); Str(b, items[i]); }
        b.Append(']');
    }

    static void Str(StringBuilder b, string s)
    {
        if (s == null) { b.Append("null"); return; }
        b.Append('"');
        foreach (char c in s)
        {
            if (c == '"') b.Append("\\\"");
            else if (c == '\\') b.Append("\\\\");
            else if (c < 0x20) b.Append("\\u").Append(((int)c).ToString("x4"));
            else b.Append(c);
        }
        b.Append('"');
    }
}

// Decimal text to the nearest float, ties to even. The runtime's float.Parse goes through double
// and misreads a few shortest forms (7.038531e-26 among them), and drops the sign of -0.
static class ExactFloat
{
    public static float Parse(string text)
    {
        int p = 0;
        bool negative = text[0] == '-';
        if (negative || text[0] == '+') ++p;
        BigInteger digits = BigInteger.Zero;
        int exponent = 0;
        bool fraction = false;
        for (; p < text.Length && text[p] != 'e' && text[p] != 'E'; ++p)
        {
            if (text[p] == '.') { fraction = true; continue; }
            digits = digits * 10 + (text[p] - '0');
            if (fraction) --exponent;
        }
        if (p < text.Length) exponent += int.Parse(text.Substring(p + 1), CultureInfo.InvariantCulture);
        float magnitude = Magnitude(digits, exponent);
        return negative ? -magnitude : magnitude;
    }

    static float Magnitude(BigInteger digits, int exponent)
    {
        if (digits.IsZero) return 0f;
        if (exponent > 60) return float.PositiveInfinity;
        if (exponent < -120) return 0f;
        BigInteger num = digits, den = BigInteger.One;
        if (exponent >= 0) num *= BigInteger.Pow(10, exponent); else den = BigInteger.Pow(10, -exponent);
        // e = floor(log2(num / den))
        int e = BitLength(num) - BitLength(den);
        if (Compare(num, den, e) < 0) --e;
        int shift = Math.Max(e, -126) - 23;  // value = q * 2^shift with q < 2^24
        BigInteger n2 = shift >= 0 ? num : num << -shift;
        BigInteger d2 = shift >= 0 ? den << shift : den;
        BigInteger r;
        BigInteger q = BigInteger.DivRem(n2, d2, out r);
        int c = (r * 2).CompareTo(d2);
        if (c > 0 || (c == 0 && !q.IsEven)) q += 1;
        if (q == (BigInteger.One << 24)) { q = BigInteger.One << 23; ++shift; }
        if (shift + 23 > 127) return float.PositiveInfinity;
        return (float)((double)q * Math.Pow(2, shift));
    }

    static int BitLength(BigInteger v) { int n = 0; while (!v.IsZero) { v >>= 1; ++n; } return n; }

    // Sign of num / den - 2^e.
    static int Compare(BigInteger num, BigInteger den, int e)
    {
        return e >= 0 ? num.CompareTo(den << e) : (num << -e).CompareTo(den);
    }
}

// Just enough JSON for the peer's input: objects, arrays, strings, numbers (kept as text so they
// convert exactly), true, false and null.
static class Json
{
    public class Number { public string Text; }

    public static object Parse(string text)
    {
        int pos = 0;
        object v = Value(text, ref pos);
        Blank(text, ref pos);
        if (pos != text.Length) throw new FormatException("trailing characters at " + pos);
        return v;
    }

    static void Blank(string t, ref int p) { while (p < t.Length && char.IsWhiteSpace(t[p])) ++p; }

    static object Value(string t, ref int p)
    {
        Blank(t, ref p);
        if (p >= t.Length) throw new FormatException("unexpected end");
        char c = t[p];
        if (c == '{')
        {
            var o = new Dictionary<string, object>();
            ++p; Blank(t, ref p);
            if (t[p] == '}') { ++p; return o; }
            for (;;)
            {
                Blank(t, ref p);
                string key = (string)Value(t, ref p);
                Blank(t, ref p);
                if (t[p++] != ':') throw new FormatException("expected : at " + p);
                o[key] = Value(t, ref p);
                Blank(t, ref p);
                if (t[p] == ',') { ++p; continue; }
                if (t[p++] == '}') return o;
                throw new FormatException("expected , or } at " + p);
            }
        }
        if (c == '[')
        {
            var a = new List<object>();
            ++p; Blank(t, ref p);
            if (t[p] == ']') { ++p; return a; }
            for (;;)
            {
                a.Add(Value(t, ref p));
                Blank(t, ref p);
                if (t[p] == ',') { ++p; continue; }
                if (t[p++] == ']') return a;
                throw new FormatException("expected , or ] at " + p);
            }
        }
        if (c == '"')
        {
            var b = new StringBuilder();
            ++p;
            while (t[p] != '"')
            {
                if (t[p] != '\\') { b.Append(t[p++]); continue; }
                char e = t[p + 1];
                p += 2;
                switch (e)
                {
                    case 'n': b.Append('\n'); break;
                    case 't': b.Append('\t'); break;
                    case 'r': b.Append('\r'); break;
                    case 'b': b.Append('\b'); break;
                    case 'f': b.Append('\f'); break;
                    case 'u': b.Append((char)Convert.ToInt32(t.Substring(p, 4), 16)); p += 4; break;
                    default: b.Append(e); break;
                }
            }
            ++p;
            return b.ToString();
        }
        if (string.CompareOrdinal(t, p, "true", 0, 4) == 0) { p += 4; return true; }
        if (string.CompareOrdinal(t, p, "false", 0, 5) == 0) { p += 5; return false; }
        if (string.CompareOrdinal(t, p, "null", 0, 4) == 0) { p += 4; return null; }
        int start = p;
        while (p < t.Length && "+-0123456789.eE".IndexOf(t[p]) >= 0) ++p;
        if (p == start) throw new FormatException("unexpected character at " + p);
        return new Number { Text = t.Substring(start, p - start) };
    }
}
