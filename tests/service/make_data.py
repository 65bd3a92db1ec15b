#!/usr/bin/env python3
"""Writes the local service's sample answers (tests/service/data) and the
small pictures they point to (data/static/img). Run it again after changing
it; its output is committed. Python 3 standard library only.

One small world, consistent across answers: venues with courts and cameras,
teams with players and managers, leagues with standings and rankings, games
of the three sport types in every state from three days ago to a week ahead
(and basketball games up to 13 days ahead and older finished ones of the
user's team),
their clips and comments, a user who can log in (phone 13800000000,
password "kelvo123", user id 90001), messages, cities and provinces.
Stream, video and picture addresses start with "{{HOST}}", which the service
replaces by its own address.

The world is dated from the day the service runs: dates and times are
written as marks the service fills in when it answers (see day(), at(),
now() and today_at() below), so today's games are always today's.
"""

import json
import os
import shutil
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")
HOST = "{{HOST}}"

SERVICES = ["Account", "Auth", "BaseData", "ClipInfo", "Comment", "Config", "CustomerService", "Favourite",
            "GameCommand", "Praise", "Push", "QueryGameData", "QueryLeagueData", "Search", "my"]

VIDEO = HOST + "/static/sample.mp4"
CLIP = HOST + "/static/clip.mp4"
LIVE = HOST + "/static/live/index.m3u8"


def img(name):
    return f"{HOST}/static/img/{name}.png"


# ---------------------------------------------------------------- dates
# The service fills these marks in with its own local time, fixed when it
# starts: "{{DAY+N}}" is the date N days from today ("2026-12-13"),
# "{{NOW+M}}" the minute M minutes from now ("2026-12-13 15:04") and
# "{{TODAY+M}}" the same kept within today (00:00 to 23:59), for today's games.

def day(n):
    """The date n days from today, "YYYY-MM-DD"."""
    return f"{{{{DAY{n:+d}}}}}"


def now(minutes):
    """The minute `minutes` from now, "YYYY-MM-DD HH:MM"."""
    return f"{{{{NOW{minutes:+d}}}}}"


def today_at(minutes):
    """Like now(), kept within today."""
    return f"{{{{TODAY{minutes:+d}}}}}"


def at(n, hhmm):
    """"YYYY-MM-DD HH:MM" of day n (from today) at the clock time hhmm."""
    return f"{day(n)} {hhmm}"


def ok(data=None, message="成功"):
    out = {"code": "0", "message": message}
    if data is not None:
        out["data"] = data
    return out


# ---------------------------------------------------------------- places

PROVINCES = [
    {"proId": 33, "proName": "浙江省", "citys": [
        {"cityId": 330100, "cityName": "杭州市", "pinyin": "hangzhou",
         "countys": [{"countyId": 330106, "countyName": "西湖区"}, {"countyId": 330108, "countyName": "滨江区"},
                     {"countyId": 330102, "countyName": "上城区"}]},
        {"cityId": 330200, "cityName": "宁波市", "pinyin": "ningbo",
         "countys": [{"countyId": 330203, "countyName": "海曙区"}]}]},
    {"proId": 31, "proName": "上海市", "citys": [
        {"cityId": 310100, "cityName": "上海市", "pinyin": "shanghai",
         "countys": [{"countyId": 310115, "countyName": "浦东新区"}, {"countyId": 310104, "countyName": "徐汇区"}]}]},
    {"proId": 11, "proName": "北京市", "citys": [
        {"cityId": 110100, "cityName": "北京市", "pinyin": "beijing",
         "countys": [{"countyId": 110105, "countyName": "朝阳区"}, {"countyId": 110108, "countyName": "海淀区"}]}]},
    {"proId": 44, "proName": "广东省", "citys": [
        {"cityId": 440300, "cityName": "深圳市", "pinyin": "shenzhen",
         "countys": [{"countyId": 440305, "countyName": "南山区"}]},
        {"cityId": 440100, "cityName": "广州市", "pinyin": "guangzhou",
         "countys": [{"countyId": 440106, "countyName": "天河区"}]}]},
]


def short_city(name):
    """A city as the city lists and the venues name it: "杭州", "北京" (the
    province tree, a team's and a league's area keep the whole names,
    "杭州市")."""
    return name.removesuffix("市")


def city_list():
    out = []
    for p in PROVINCES:
        for c in p["citys"]:
            out.append({"id": c["cityId"], "name": short_city(c["cityName"]), "pinyin": c["pinyin"],
                        "provinceId": str(p["proId"]), "provinceName": p["proName"], "countys": c["countys"]})
    return out


def city_of(city_id):
    for p in PROVINCES:
        for c in p["citys"]:
            if c["cityId"] == city_id:
                return p, c
    raise KeyError(city_id)


# ---------------------------------------------------------------- venues

VENUES = [
    (101, "星光篮球馆", 330100, 330106, "杭州市西湖区文三路 88 号", ["basketball"], "30.2741", "120.1551"),
    (102, "西湖足球公园", 330100, 330108, "杭州市滨江区江南大道 200 号", ["football"], "30.2084", "120.2119"),
    (103, "浦东运动中心", 310100, 310115, "上海市浦东新区中山路1号", ["basketball", "football", "badminton"],
     "31.2304", "121.5440"),
    (104, "朝阳全民健身馆", 110100, 110105, "北京市朝阳区建国路 66 号", ["badminton", "tableTennis"], "39.9087",
     "116.4605"),
]


# More venues for the venue list: enough basketball venues in Hangzhou for
# two pages, some without live broadcasting, a few in the other cities, and
# one that only the hidden test mode lists ("showInApp" 0).
HANGZHOU_PLACES = ["文三", "天目山", "黄龙", "古荡", "滨江", "钱塘", "湖滨", "南宋御街", "之江", "运河", "翠苑",
                   "城西", "西溪"]
HANGZHOU_KINDS = ["篮球公园", "运动中心"]
HANGZHOU_COUNTIES = [(330106, "西湖区"), (330108, "滨江区"), (330102, "上城区")]


def more_venues():
    out = []
    for k in range(26):
        county, county_name = HANGZHOU_COUNTIES[k % 3]
        # A basketball park has basketball; some sports centres football only.
        sports = ["football"] if k % 4 == 3 and k >= 13 else (
            ["basketball", "football"] if k % 5 == 0 or k % 4 == 3 else ["basketball"])
        lat = 30.2741 + ((k * 37) % 23 - 11) * 0.004
        lng = 120.1551 + ((k * 53) % 29 - 14) * 0.005
        name = HANGZHOU_PLACES[k % 13] + HANGZHOU_KINDS[k // 13]
        out.append((111 + k, name, 330100, county, f"杭州市{county_name}{HANGZHOU_PLACES[k % 13]}路 {10 + k * 7} 号",
                    sports, f"{lat:.4f}", f"{lng:.4f}", k % 3 != 2))
    out += [
        (141, "徐汇滨江篮球场", 310100, 310104, "上海市徐汇区龙腾大道 2350 号", ["basketball"], "31.1800", "121.4600",
         True),
        (142, "世纪公园足球场", 310100, 310115, "上海市浦东新区锦绣路 1001 号", ["football"], "31.2150", "121.5500",
         False),
        (143, "海淀五棵松篮球馆", 110100, 110108, "北京市海淀区复兴路 69 号", ["basketball"], "39.9060", "116.2760",
         True),
        (144, "南山科技园篮球场", 440300, 440305, "深圳市南山区科苑路 15 号", ["basketball"], "22.5400", "113.9500",
         True),
        (145, "天河体育中心", 440100, 440106, "广州市天河区天河路 299 号", ["basketball", "football"], "23.1380",
         "113.3250", True),
        (146, "海曙全民健身中心", 330200, 330203, "宁波市海曙区中山西路 88 号", ["basketball"], "29.8700",
         "121.5500", False),
        (199, "内部测试场馆", 330100, 330106, "杭州市西湖区测试路 1 号", ["basketball"], "30.2800", "120.1500", True),
    ]
    return out


# The telephone area code of each city; the local numbers have eight digits.
AREA_CODES = {330100: "0571", 330200: "0574", 310100: "021", 110100: "010", 440300: "0755", 440100: "020"}


def venue_picture(vid):
    """The picture of a venue: the four sample venues have their own, the
    others take one of them in turn."""
    return img(f"venue{vid if vid in (101, 102, 103, 104) else 101 + (vid - 101) % 4}")


def camera(venue_id, court_no, cam_no):
    cid = venue_id * 100 + court_no * 10 + cam_no
    return {"id": cid, "cameraId": cid, "name": f"{cam_no}号机位", "livePath": LIVE, "isMain": 1 if cam_no == 1 else 0}


# A court names its sport in words, as the venue's camera picker shows it.
COURT_SPORTS = {"basketball": "篮球", "football": "足球", "badminton": "羽毛球"}


def court(venue_id, court_no, sport, cameras=2):
    cid = venue_id * 10 + court_no
    return {"id": cid, "courtId": cid, "name": f"{court_no}号场", "courtName": f"{court_no}号场", "stadiumId": venue_id,
            "sportType": COURT_SPORTS.get(sport, sport), "isMain": 1 if court_no == 1 else 0, "mainLivePath": LIVE,
            "cameraList": [camera(venue_id, court_no, k) for k in range(1, cameras + 1)]}


def venue(v, with_courts=False):
    vid, name, city_id, county_id, address, sports, lat, lng = v
    prov, c = city_of(city_id)
    out = {
        "id": vid, "stadiumId": vid, "name": name, "stadiumName": name, "cityId": city_id, "cityName": short_city(c["cityName"]),
        "cityPinyin": c["pinyin"], "provinceId": prov["proId"], "countyId": county_id, "address": address,
        "images": venue_picture(vid), "latitude": lat, "longtitude": lng, "distance": str(1200 + (vid - 101) * 2700),
        "types": ",".join(sports), "sportType": sports[0], "openingTime": "08:00", "closingTime": "22:00",
        "receiverPhone": f"{AREA_CODES[city_id]}-8888{vid:04d}", "description": f"{name}是一座设施完善的社区运动场馆，装有高清摄像机，"
                                                          "比赛可直播、可回看。",
        "stadiumFeatures": ["免费停车", "淋浴间", "直播"], "businessHours": ["周一至周五 08:00-22:00", "周末 07:00-23:00"],
        "businessList": [{"businessType": "直播", "isReady": 1, "hasReady": 1},
                         {"businessType": "回放", "isReady": 1, "hasReady": 1}],
        "isFavourite": 1 if vid == 101 else 0, "operation": "1", "mainLivePath": LIVE, "liveCount": 1 if vid < 104 else 0,
        "networkType": "光纤", "realityUplink": "100M", "realityDownlink": "200M", "enableHardware": "1",
        "cameraPushStream": "1",
    }
    if vid in NOT_LIVE:
        # It records its games, and its page offers neither live broadcasts
        # nor recordings: its introduction promises neither.
        out.update(description=f"{name}是一座设施完善的社区运动场馆，装有高清摄像机。",
                   stadiumFeatures=["免费停车", "淋浴间", "回看"], liveCount=0, mainLivePath="",
                   businessList=[{"businessType": "回放", "isReady": 1, "hasReady": 1}])
    if with_courts:
        out["courtList"] = [court(vid, n, sports[0]) for n in (1, 2)]
    return out


# Every venue with its own pages (the venue list's world but the hidden one's
# mark): (id, name, city, county, address, sports, latitude, longitude).
ALL_VENUES = VENUES + [v[:8] for v in more_venues()]
# The venues that record their games but cannot broadcast them live.
NOT_LIVE = {v[0] for v in more_venues() if not v[8]}


def listed_venue(v):
    """A venue of the venue list's world; the service orders and pages them."""
    vid, name, city_id, county_id, address, sports, lat, lng, live = v
    out = venue((vid, name, city_id, county_id, address, sports, lat, lng))
    if not live:
        out["businessList"] = [{"businessType": "回放", "isReady": 1, "hasReady": 1}]
        out["liveCount"] = 0
    out["showInApp"] = 0 if vid == 199 else 1
    out.pop("distance")
    return out


def venue_of(vid):
    return next(v for v in ALL_VENUES if v[0] == vid)


# The venue screen's particulars: the city's short name and the street apart
# (上海 and 中山路1号), the sport codes joined, the opening hours a day at a
# time and the features as the service sends them.
WEEK = ["星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"]
FEATURES = ["免费停车位", "免费洗浴", "柜子租用", "免费茶水供应", "器械出租"]


def venue_info(v):
    out = venue(v)
    prov, c = city_of(v[2])
    county = next(k["countyName"] for k in c["countys"] if k["countyId"] == v[3])
    out["address"] = v[4].removeprefix(c["cityName"]).removeprefix(county)
    out["address"] = out["address"].replace(" ", "")
    out["sportType"] = ",".join(v[5])
    out["businessHours"] = [{"whatDay": d, "startTime": "09:00:00", "endTime": "22:00:00"} for d in WEEK[:5]] + [
        {"whatDay": "周末", "startTime": "08:30", "endTime": "23:00"}]
    out["stadiumFeatures"] = [{"feature": f} for f in FEATURES]
    # What its cameras do, on the courts that have them.
    filmed = [k["courtName"] for k in venue_courts(v)["courtList"] if k["cameraList"]]
    courts = "每块场地都" if len(filmed) == len(venue_courts(v)["courtList"]) else "、".join(filmed)
    # What it promises to watch is what its page offers: live broadcasts
    # and its videos (the recordings, and their clips where they have some)
    # only where it broadcasts; a venue that cannot shows its introduction
    # alone.
    videos = [] if v[0] in NOT_LIVE else venue_videos(v[0])
    afterwards = ("" if not videos else "，赛后可以回看全场录像和精彩集锦" if any(x["clips"] for x in videos)
                  else "，赛后可以回看全场录像")
    out["description"] = (f"{v[1]}位于{c['cityName']}{county}，是一座设施完善的社区运动场馆。{courts}装有高清摄像机"
                          + ("" if v[0] in NOT_LIVE else "，场上的比赛都可以直播") +
                          afterwards + "。场馆提供免费停车位、洗浴和柜子租用，"
                          "休息区全天供应茶水。周一到周五晚上是业余联赛的比赛时间，周末上午开放给青少年训练营，"
                          "欢迎提前预约场地。")
    return out


def venue_courts(v):
    """The courts of a venue; the first venue's three all have cameras, the
    others' third has none."""
    vid, sports = v[0], v[5]
    if vid == 101:
        courts = [court(101, 1, "basketball"), court(101, 2, "football", 1), court(101, 3, "badminton", 3)]
    else:
        courts = [court(vid, 1, sports[0]), court(vid, 2, sports[-1], 1), dict(court(vid, 3, sports[0]), cameraList=[])]
    return {"stadium": venue(v), "courtList": courts}


def venue_videos(vid):
    """A venue's videos, newest first: the recordings of its finished games
    that have one (each the game's own replay)."""
    out = []
    for k, i in enumerate(latest_first(i for i in range(len(ALL_PLAN))
                                       if ALL_PLAN[i][5] == vid and ALL_PLAN[i][6] == "21")):
        d, time = ALL_PLAN[i][0], ALL_PLAN[i][1]
        g = game(i)
        replay = g["playbackVideo"]
        out.append({"id": replay["id"], "gameId": g["gameId"], "courtId": replay["courtId"],
                    "courtName": replay["courtName"], "title": f"{g['gameName']} 全场录像", "date": day(d),
                    "startTime": g["startTime"][:19], "endTime": clock_after(d, time, 90) + ":00",
                    "path": VIDEO, "snapshot": venue_picture(vid), "screenshot": img("clip1"),
                    "isFavourite": k == 0, "timeLength": replay["timeLength"], "type": "1", "videoType": "全场",
                    "viewCount": views(GAME_IDS[i], 0), "hotValue": 90 - k, "top": 0, "custActionType": 0, "clips": [],
                    "videoPaths": video_paths(VIDEO), "makeType": "1", "cutVideoType": "", "manualVideoType": "全场"})
    return out


# ---------------------------------------------------------------- teams, players, user

USER_ID = "90001"
USER = {
    "userId": USER_ID, "alias": "球迷小王", "phone": "13800000000", "photoUrl": img("avatar1"), "sex": "1",
    "birthday": "1995-06-18", "height": "178", "weight": "70", "favoriteSportType": "basketball",
    "cityId": 330100, "cityName": "杭州", "signature": "周末约球", "email": None,
}

FIRST = ["张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴", "徐", "孙"]
GIVEN = ["伟", "强", "磊", "洋", "勇", "军", "杰", "涛", "斌", "超", "明", "辉", "鹏", "飞", "华", "亮"]

TEAMS = [
    # id, name, brief, sport, city, county, colour
    (201, "星光雷霆篮球队", "雷霆", "basketball", 330100, 330106, "#D32F2F"),
    (202, "西湖飓风篮球队", "飓风", "basketball", 330100, 330106, "#1976D2"),
    (203, "浦东猛龙篮球队", "猛龙", "basketball", 310100, 310115, "#7B1FA2"),
    (204, "钱江火箭篮球队", "火箭", "basketball", 330100, 330108, "#F57C00"),
    (205, "西湖联足球队", "西湖联", "football", 330100, 330108, "#388E3C"),
    (206, "滨江竞技足球队", "滨江", "football", 330100, 330108, "#0097A7"),
    (207, "浦东申花业余队", "申花业余", "football", 310100, 310115, "#303F9F"),
    (208, "朝阳羽毛球俱乐部", "朝阳羽", "other", 110100, 110105, "#5D4037"),
]


# More basketball teams of the basketball teams' cities and looks, without
# games yet: a search for their word runs to a second page.
EXTRA_TEAMS = [(2300 + k, f"城市业余篮球{k + 1}队", f"业余{k + 1}", "basketball", *TEAMS[k % 4][4:])
               for k in range(19)]
ALL_TEAMS = TEAMS + EXTRA_TEAMS


def team_picture(tid):
    """A team's logo: the sample teams have their own, the others take one of
    the basketball teams' in turn."""
    return img(f"team{tid if tid < 2300 else 201 + (tid - 2300) % 4}")


def team_of(tid):
    return next(t for t in ALL_TEAMS if t[0] == tid)


# The join applications each team has had, newest first (the user's own
# are the service's, as the user sends them): an accepted applicant is one
# of the team's players, after its first squad.
APPLICATIONS = {
    201: [{"id": 7001, "applyUserId": "90011", "userName": "新球员阿杰", "phone": "13911110001",
           "photoUrl": img("avatar2"), "memo": "打后卫，周末有空", "applyTime": at(-1, "10:20:00"), "applyState": 0},
          {"id": 7002, "applyUserId": "90012", "userName": "小周", "phone": "13911110002", "photoUrl": img("avatar3"),
           "memo": "", "applyTime": at(-2, "09:00:00"), "applyState": "1"}],
}


def joined(tid):
    """The players of team tid who joined it by an accepted application."""
    return [{"playerId": a["applyUserId"], "playerName": a["userName"], "playerNumber": "", "logoUrl": a["photoUrl"],
             "isManager": 0, "isCreator": 0, "isMe": 0, "phoneNumber": a["phone"]}
            for a in reversed(APPLICATIONS.get(tid, [])) if str(a["applyState"]) == "1"]


def players_of(tid):
    t = team_of(tid)
    out = []
    count = 8 if t[3] != "other" else 6
    for i in range(count):
        pid = tid * 100 + i + 1
        name = FIRST[(tid + i) % len(FIRST)] + GIVEN[(tid * 3 + i * 5) % len(GIVEN)]
        # The user created 201 and 205 and plays for 204 (USER_TEAMS).
        is_user = (tid in (201, 205) and i == 0) or (tid == 204 and i == count - 1)
        out.append({
            "playerId": USER_ID if is_user else str(pid),
            "playerName": USER["alias"] if is_user else name,
            "playerNumber": str((i * 7 + 3) % 99 or 10),
            "logoUrl": img(f"avatar{(i % 4) + 1}"),
            "isManager": 1 if i == 0 or (i == 1 and tid % 2 == 0) else 0,
            "isCreator": 1 if i == 0 else 0,
            "isMe": 1 if is_user else 0,
            "phoneNumber": "13800000000" if is_user else f"139{pid:08d}",
        })
    return out + joined(tid)


def starters(tid):
    """The five of a team who play its basketball games: its first five, the
    user in the fifth place when the user plays for it from its bench."""
    squad = players_of(tid)
    five = squad[:5]
    user = next((p for p in squad[5:] if p["playerId"] == USER_ID), None)
    return five[:4] + [user] if user else five


def team(tid, user_view=True):
    t = team_of(tid)
    prov, c = city_of(t[4])
    county = next(x for x in c["countys"] if x["countyId"] == t[5])
    return {
        "teamId": str(tid), "teamName": t[1], "teamNameBrief": t[2], "logoUrl": team_picture(tid),
        "logoId": str(tid - 200), "playerCount": len(players_of(tid)), "proId": prov["proId"],
        "proName": prov["proName"], "cityId": t[4], "cityName": c["cityName"], "countyId": t[5],
        "countyName": county["countyName"], "teamColor": t[6], "sportType": t[3],
        "isManager": 1 if user_view and tid in (201, 205) else 0, "isCreator": 1 if user_view and tid == 201 else 0,
        "teamBrief": f"{t[1]}成立于2019年，每周末固定训练，欢迎同好加入。", "applyState": "1" if tid in (201, 205) else "",
    }


# ---------------------------------------------------------------- leagues

# The rules ("赛制") are a short name its label shows whole; what more there
# is to tell of them is in the league's description (RULES_TOLD).
LEAGUES = [
    (301, "杭州城市篮球联赛", "basketball", [201, 202, 203], 330100, -42, 49, "常规赛",
     "单循环加季后赛"),
    (302, "西湖足球超级联赛", "football", [205, 206, 207], 330100, -59, 77, "小组赛",
     "双循环积分制"),
    (303, "浦东羽毛球公开赛", "other", [208], 310100, -12, 18, "公开赛", "淘汰赛"),
]


RULES_TOLD = {301: "常规赛单循环，前四名进入季后赛。"}


# More basketball leagues of the city, enough for the league list to page by
# its cursor: (id, name, first day, last day) from today.
MORE_LEAGUES = [(310 + k, f"杭州社区篮球联赛第{k + 1}站", -30 - k, 20 + k) for k in range(22)]


def league(lid):
    if any(x[0] == lid for x in MORE_LEAGUES):
        m = next(x for x in MORE_LEAGUES if x[0] == lid)
        return {
            "leagueId": str(lid), "leagueName": m[1], "logoUrl": img(f"league{301 + lid % 3}"),
            "startDate": at(m[2], "00:00:00"), "endDate": at(m[3], "00:00:00"), "sportType": "basketball",
            "teamCount": 0, "leagueDesc": f"{m[1]}面向社区业余篮球爱好者。", "citys": [{"cityId": 330100,
            "cityName": "杭州市"}], "leagueState": "进行中", "gamesGoingCount": 0, "videoIsOnShelf": "0",
            "gameType": "" if lid % 2 else "社区赛", "leagueCompetitionRules": "单场淘汰",
            "leagueScheduleGroupName": "", "leagueScheduleSectionName": "",
        }
    l = next(x for x in LEAGUES if x[0] == lid)
    _, c = city_of(l[4])
    return {
        "leagueId": str(lid), "leagueName": l[1], "logoUrl": img(f"league{lid}"), "startDate": at(l[5], "00:00:00"),
        "endDate": at(l[6], "00:00:00"),
        "sportType": l[2], "teamCount": len(l[3]),
        "leagueDesc": f"{l[1]}由社区体育协会主办，面向业余爱好者。" + RULES_TOLD.get(lid, ""),
        "citys": [{"cityId": l[4], "cityName": c["cityName"]}], "leagueState": "进行中",
        "gamesGoingCount": sum(1 for p in ALL_PLAN if p[7] == lid and p[6] in ("11", "12", "13", "14")), "videoIsOnShelf": "1" if lid != 303 else "0", "gameType": l[7],
        "leagueCompetitionRules": l[8], "leagueScheduleGroupName": "A组", "leagueScheduleSectionName": "第3轮",
    }


def standings_line(k, tid, won, drawn, lost):
    played = won + drawn + lost
    return {"autoOrderId": k + 1, "logoUrl": img(f"team{tid}"), "logoId": str(tid - 200), "teamName": team_of(tid)[1],
            "totalRonda": played, "winRonda": won, "loseRonda": lost, "fairRonda": drawn,
            "winRate": round(won / played, 3) if played else 0,
            "totalScore": won * 2 + lost if team_of(tid)[3] == "basketball" else won * 3 + drawn}


def league_standings(lid):
    """A league's standings: the league's teams two to a group (A组, B组, ...),
    counted from the league's finished games between its teams, the most
    points first in each group. A team's line counts its cross-group games
    too: the group is where the line stands, as a league of conferences
    counts every game of a team."""
    teams = next(l[3] for l in LEAGUES if l[0] == lid)
    played = [i for i in range(len(ALL_PLAN)) if ALL_PLAN[i][7] == lid and ALL_PLAN[i][6] in FINISHED_STATES
              and ALL_PLAN[i][3] in teams and ALL_PLAN[i][4] in teams and ALL_PLAN[i][3] != ALL_PLAN[i][4]]
    records = {t: won_drawn_lost(t, [i for i in played if t in (ALL_PLAN[i][3], ALL_PLAN[i][4])]) for t in teams}
    groups = []
    for g in range(0, len(teams), 2):
        lines = [standings_line(0, t, *records[t]) for t in teams[g:g + 2]]
        lines.sort(key=lambda x: (-x["totalScore"], -x["winRate"]))
        for k, line in enumerate(lines):
            line["autoOrderId"] = k + 1
        groups.append({"groupId": g // 2 + 1, "groupName": league_group(lid, teams[g]), "teamStatistics": lines})
    return ok(groups)


def league_statistics():
    """The answers about each league: standings, rankings and teams, by league id."""
    all_ids = [l[0] for l in LEAGUES] + [m[0] for m in MORE_LEAGUES]
    standings = {str(i): ok([]) for i in all_ids}
    for l in LEAGUES:
        standings[str(l[0])] = league_standings(l[0])
    # The service ranks a league's players at each request, from the box
    # scores and events of its games as they stand (SampleWorld.cpp, ranking).
    rankings = {str(i): ok({"players": []}) for i in all_ids}
    teams = {str(i): pages_of([]) for i in all_ids}
    for l in LEAGUES:
        teams[str(l[0])] = pages_of([team(t) for t in l[3]])
    return standings, rankings, teams


# ---------------------------------------------------------------- games

# (day, time, sport, home, guest, venue, state, league or None, scores): the
# day counts from today; the time is a clock time "HH:MM", or for today's
# games the minutes from the moment the service starts (kept within today),
# so the live games started about an hour ago.
GAME_PLAN = [
    (-3, "19:00", "basketball", 201, 202, 101, "21", 301, (78, 72)),
    (-3, "20:00", "football", 205, 206, 102, "21", 302, (2, 1)),
    (-3, "18:30", "other", 208, 208, 104, "22", 303, (2, 1)),
    (-2, "19:30", "basketball", 203, 204, 103, "21", None, (66, 70)),
    (-2, "20:30", "football", 207, 205, 103, "23", 302, (1, 2)),
    (-2, "19:00", "basketball", 202, 203, 101, "22", 301, (81, 79)),
    (-1, "15:00", "football", 206, 207, 102, "21", 302, (3, 3)),
    (-1, "19:00", "basketball", 201, 203, 101, "21", 301, (90, 85)),
    (-1, "20:00", "other", 208, 208, 104, "21", None, (2, 0)),
    (-1, "21:00", "basketball", 202, 203, 103, "23", None, (64, 71)),
    (0, -300, "basketball", 202, 201, 101, "21", 301, (55, 61)),
    (0, -90, "football", 205, 207, 102, "11", 302, (1, 0)),
    (0, -60, "basketball", 201, 203, 103, "13", None, (84, 79)),
    (0, -45, "basketball", 202, 203, 101, "12", 301, (62, 67)),
    (0, -30, "other", 208, 208, 104, "14", 303, (1, 1)),
    (0, 60, "football", 206, 205, 102, "1", 302, None),
    (0, 4, "basketball", 203, 201, 103, "1", None, (70, 66)),
    (1, "19:00", "basketball", 204, 202, 101, "1", None, None),
    (1, "20:00", "football", 207, 206, 103, "2", 302, None),
    (2, "19:30", "basketball", 201, 202, 101, "1", 301, None),
    (2, "18:00", "other", 208, 208, 104, "2", None, None),
    (3, "19:00", "football", 205, 206, 102, "1", 302, None),
    (3, "20:00", "basketball", 203, 204, 103, "2", None, None),
    (4, "19:00", "basketball", 202, 201, 101, "1", 301, None),
    (4, "20:00", "football", 206, 207, 102, "1", 302, None),
    (5, "19:00", "basketball", 204, 203, 103, "2", None, None),
    (5, "19:30", "other", 208, 208, 104, "1", 303, None),
    (5, "20:30", "football", 207, 205, 103, "2", 302, None),
    (6, "10:00", "basketball", 201, 203, 101, "1", 301, None),
    (6, "15:00", "football", 205, 207, 102, "1", 302, None),
    (6, "19:00", "basketball", 202, 203, 101, "2", None, None),
    (7, "09:30", "other", 208, 208, 104, "1", None, None),
    (7, "14:00", "football", 206, 205, 102, "2", 302, None),
    (7, "19:00", "basketball", 203, 202, 103, "1", None, None),
]

# Basketball games of the week after (a few at the Beijing venue): with them
# the basketball games not yet finished fill more than one page of 20.
LATER_PLAN = [
    (day - 13, time, "basketball", home, guest, 101 if k % 2 else (143 if k % 4 == 0 else 103),
     "2" if k % 3 == 0 else "1",
     301 if k % 2 else None, None)
    for k, (day, time, home, guest) in enumerate([
        (21, "19:00", 202, 204), (21, "20:30", 203, 201), (22, "19:00", 204, 203), (22, "20:30", 201, 202),
        (23, "19:00", 203, 202), (23, "20:30", 202, 201), (24, "19:00", 202, 203), (24, "20:30", 201, 203),
        (25, "19:00", 204, 202), (25, "20:30", 203, 201), (26, "19:00", 202, 201), (26, "20:30", 201, 203)])
]

# The games before the world's first days: the user's team 201 against its
# rivals, one a week back from four days ago, finished without videos. They
# fill its schedule, the user's games and record, and the games tab's
# finished list past its first page.
HISTORY_PLAN = [
    (-4 - 7 * k, "19:30", "basketball", *((201, rival) if k % 2 == 0 else (rival, 201)),
     101 if k % 2 == 0 else 103, "22", 301 if k % 3 == 0 and k <= 5 else None,
     (60 + k % 9 * 3, 58 + (k * 7) % 13 * 2) if k % 3 else (58 + (k * 7) % 13 * 2, 60 + k % 9 * 3))
    for k, rival in enumerate([202, 203] * 9 + [202])
]



def recorded_at_venues():
    """Finished friendly games with their recordings at the venues of the
    venue list, whose videos are these recordings, from the day before
    yesterday back (so the named teams' latest games head the finished
    list, as they did before these were recorded): more than a page of them
    at 浦东运动中心 (103, between the Shanghai amateur teams), one at each
    other venue with basketball but the hidden one (the city's amateur teams,
    local teams where the city has some)."""
    shanghai = [t[0] for t in EXTRA_TEAMS if t[4] == 310100]
    hangzhou = [t[0] for t in EXTRA_TEAMS if t[4] == 330100]
    out = []
    for k in range(22):
        home, guest = shanghai[k % 5], shanghai[(k + 1 + (k // 5) % 4) % 5]
        out.append((-2 - k // 2, "15:00" if k % 2 else "17:00", "basketball", home, guest, 103, "21", None,
                    (61 + (k * 5) % 19, 57 + (k * 9) % 23)))
    others = [v for v in more_venues() if "basketball" in v[5] and v[0] != 199]
    for k, v in enumerate(others):
        local = shanghai if v[2] == 310100 else hangzhou
        home, guest = local[k % len(local)], local[(k + 3) % len(local)]
        out.append((-2 - k % 3, "16:30", "basketball", home, guest, v[0], "21", None,
                    (64 + (k * 7) % 17, 59 + (k * 11) % 21)))
    return [g if g[8][0] != g[8][1] else g[:8] + ((g[8][0] + 2, g[8][1]),) for g in out]


VENUE_PLAN = recorded_at_venues()

ALL_PLAN = GAME_PLAN + LATER_PLAN + HISTORY_PLAN + VENUE_PLAN
# The basketball game that goes live as the live one ends (about three
# minutes after the service starts).
NEXT_LIVE = 5017
GAME_IDS = [5001 + i for i in range(len(ALL_PLAN))]
# The games the service plays out while it runs: their events come out over
# time (live_schedule) and their state follows. The live football game and
# the two basketball games live at the start end within half an hour; 5017
# begins as 5013 ends, and the chain's games (added below by make_chain,
# once the live games' lengths are known) follow it one after the other for
# a day; the service then begins the chain again under new ids, round after
# round, so a live basketball game is on at every moment it runs.
PLAYED_OUT = (5012, 5013, 5014, NEXT_LIVE)

UNFINISHED_STATES = ("1", "2", "11", "12", "13", "14")
FINISHED_STATES = ("21", "22", "23")


def clock(d, time):
    """When a plan's game starts: "YYYY-MM-DD HH:MM". The time is a clock
    time, minutes from now kept within today, or ("now", minutes) for the
    games played out later in the service's run, which may be tomorrow."""
    if isinstance(time, tuple):
        return now(time[1])
    return today_at(time) if isinstance(time, int) else at(d, time)


def clock_after(d, time, minutes):
    """`minutes` after a plan's start, on the same day."""
    if isinstance(time, tuple):
        return now(time[1] + minutes)
    if isinstance(time, int):
        return today_at(time + minutes)
    hh, mm = map(int, time.split(":"))
    return at(d, f"{min(hh + minutes // 60, 23):02d}:{mm:02d}")


def when(i):
    """A sort key of game i's start: its day, then its minute."""
    d, time = ALL_PLAN[i][0], ALL_PLAN[i][1]
    if isinstance(time, tuple):
        # A game of the chain: after every other, as the lists hold them at
        # the start (the service lists them as they come).
        return 10 ** 6, time[1]
    if isinstance(time, int):
        assert d == 0 and all(not isinstance(p[1], str) for p in ALL_PLAN if p[0] == 0), "today's games: minutes from now"
        return d, time
    hh, mm = map(int, time.split(":"))
    return d, hh * 60 + mm


def soonest_first(indexes):
    return sorted(indexes, key=when)


def latest_first(indexes):
    return sorted(indexes, key=when, reverse=True)


def chart_order():
    """The video chart's clips, the most watched first: (game index, clip
    number) pairs."""
    charted = [i for i in range(len(GAME_PLAN)) if GAME_PLAN[i][6] == "21"]
    return [(i, n) for n in (1, 2, 3, 4) for i in charted][:24]


CHART_VIEWS = [28600, 15300, 12345, 9999, 4210, 2875]


def views(game_id, n):
    """The view count of clip n of a game (its id game_id * 10 + n; n 0 is
    the game's recording), one count whatever answer lists it: a charted
    clip's by its place in the chart, a recording's by its place among its
    venue's videos (the newest most watched), another clip's by its number."""
    for k, (i, m) in enumerate(chart_order()):
        if GAME_IDS[i] == game_id and m == n:
            return CHART_VIEWS[k] if k < len(CHART_VIEWS) else 1500 - k * 60
    if n == 0:
        i = GAME_IDS.index(game_id)
        venue_id = ALL_PLAN[i][5]
        recorded = latest_first(j for j in range(len(ALL_PLAN)) if ALL_PLAN[j][5] == venue_id and ALL_PLAN[j][6] == "21")
        return 300 - recorded.index(i) * 7
    return 120 + n * 37


def video_paths(path):
    return [{"resolution": "480p", "videoPath": path}, {"resolution": "720p", "videoPath": path}]


def clip_item(game_id, n, sport, d, time, venue_id, title=None):
    vid = game_id * 10 + n
    v = venue_of(venue_id)
    return {
        "id": vid, "videoId": str(vid), "gameId": str(game_id), "title": title or f"精彩集锦 {n}", "sportType": sport,
        "startTime": clock(d, time) + ":00", "endTime": clock(d, time) + ":30", "date": f"{day(d)} 00:00:00",
        "path": CLIP,
        "snapshot": img(f"clip{(n % 3) + 1}"), "screenshot": img(f"clip{(n % 3) + 1}"), "type": "clip",
        "isFavourite": 1 if n == 1 else 0, "videoType": "集锦", "viewCount": views(game_id, n), "timeLength": "00:30",
        "videoPaths": video_paths(CLIP), "makeType": "2" if n % 2 else "1", "cutVideoType": "进球" if sport == "football"
        else "三分", "manualVideoType": "精选", "stadiumId": venue_id, "stadiumName": v[1], "courtId": venue_id * 10 + 1,
        "courtName": "1号场", "courtPinyin": "1haochang", "clips": [],
    }


# View counts of the clip lists: below ten (no count shown), ten, four
# figures, and tens of thousands ("1.2万").
CLIP_COUNTS = [12345, 9999, 10, 9, 320, 57, 1800, 26000, 88, 143]


def game_video(game_id, n, d, time, sport, count=None, title=None):
    """One clip as a game's clip lists answer it (the game video's keys)."""
    kind = ("进球" if sport == "football" else "三分") if n % 2 else "精选"
    return {"videoId": str(game_id * 100 + n), "title": title or f"精彩集锦 {n}",
            "startTime": clock(d, time) + f":{n % 60:02d}", "date": f"{day(d)} 00:00:00",
            "videoPaths": video_paths(CLIP), "screenshot": img(f"clip{(n % 3) + 1}"),
            "makeType": "2" if n % 2 else "1", "cutVideoType": kind if n % 2 else "", "manualVideoType": kind,
            "viewCount": CLIP_COUNTS[n % len(CLIP_COUNTS)] if count is None else count}


def listed_clips(i):
    """Game i's clips as its clip lists (the game page's video tab) give
    them, newest first: a finished game's (the latest finished basketball
    game 23, the others 3), the four of a game in progress (two at first,
    two made since); none for another."""
    d, time, sport, state = ALL_PLAN[i][0], ALL_PLAN[i][1], ALL_PLAN[i][2], ALL_PLAN[i][6]
    gid = GAME_IDS[i]
    if state == "21":
        count = 23 if gid == 5011 else 3
        return [game_video(gid, n, d, time, sport,
                           title=("第四节最后两分钟的逆转：连续三次快攻得手，替补后卫命中制胜三分"
                                  if n == count else None))
                for n in range(count, 0, -1)]
    if state in ("11", "13", "14"):
        return [game_video(gid, n, d, time, sport) for n in (4, 3, 2, 1)]
    return []


def related_clips(i):
    """Game i's clips as the replay player's related list gives them: each
    clip of its clip lists as the whole video record (its address, venue,
    length and date beside the clip list's keys)."""
    d, time, sport, venue_id = ALL_PLAN[i][0], ALL_PLAN[i][1], ALL_PLAN[i][2], ALL_PLAN[i][5]
    return [dict(clip_item(GAME_IDS[i], int(v["videoId"]) % 100, sport, d, time, venue_id), **v,
                 id=int(v["videoId"]), snapshot=v["screenshot"])
            for v in listed_clips(i)]


def game(i, user_view=True):
    d, time, sport, home, guest, venue_id, state, lid, scores = ALL_PLAN[i]
    gid = GAME_IDS[i]
    start = clock(d, time) + ":00"
    end = clock_after(d, time, 120) + ":00"
    finished = state in ("21", "22", "23")
    # The next live game carries its streams before it begins.
    live = state in ("11", "12", "13", "14") or gid in BEGINS
    has_video = state in ("21", "11", "13", "14")
    home_team = team(home, user_view)
    guest_team = team(guest, user_view)
    if sport == "other":
        home_team = dict(home_team, teamId="208", teamName="朝阳羽毛球俱乐部（红）", teamNameBrief="红队")
        guest_team = dict(guest_team, teamId="209", teamName="朝阳羽毛球俱乐部（蓝）", teamNameBrief="蓝队")
    v = venue(venue_of(venue_id))
    g = {
        "gameId": str(gid), "autoId": gid, "startTime": start + (".0" if i % 5 == 0 else ""), "endTime": end,
        "gameName": f"{home_team['teamNameBrief']} vs {guest_team['teamNameBrief']}",
        "homeTeam": home_team, "guestTeam": guest_team, "isDel": "0",
        "teamAScore": scores[0] if scores and state not in ("1", "2") else "",
        "teamBScore": str(scores[1]) if scores and state not in ("1", "2") else "",
        "gameMixStatus": state if i % 7 else int(state), "isFav": "1" if i == 0 else "0", "cityId": v["cityId"],
        "gameType": league(lid)["gameType"] if lid else "友谊赛", "commentCount": 3 if (finished or live) else 0,
        "livePullUrlLow": LIVE if live else "", "livePullUrlHi": LIVE if live else "",
        "livePushUrl": f"rtmp://push.kelvo.example/live/{gid}" if live else "",
        "stadiumInfo": v, "sportType": sport,
        "remark": f"{v['name']}的{'联赛' if lid else '友谊赛'}，欢迎到场观战。" + (
            "两队上一次交手战成平局，本场双方都派出了最强阵容。场馆提供免费停车和淋浴间，"
            f"比赛全程高清{'录像' if venue_id in NOT_LIVE else '直播'}，赛后可以回看全场录像和精彩集锦。入场请出示预约码，"
            "观众席位有限，先到先得。" if sport != "other" and i % 2 == 0 else ""),
        "gameForesight": "", "hasVideo": "1" if has_video else "0", "gameModel": "1" if sport == "other" else "0",
        "praiseNum": 10 + i * 3, "hasPraised": "0", "videoCount": 3 if has_video and finished else 0,
        "livePullPatch": LIVE if live else "", "useCloudPatch": "0",
    }
    if lid:
        g["league"] = dict(league(lid), **league_stage(i))
    if state == "21":
        g["playbackVideo"] = dict(clip_item(gid, 0, sport, d, time, venue_id, "全场回放"), path=VIDEO,
                                  videoPaths=video_paths(VIDEO), timeLength="01:30:00", type="playback")
        g["videoList"] = [
            {"videoId": str(gid * 10 + n), "title": f"精彩集锦 {n}", "startTime": clock(d, time) + f":{10 + n}",
             "date": f"{day(d)} 00:00:00", "videoPaths": video_paths(CLIP), "screenshot": img(f"clip{n}"),
             "makeType": "2", "cutVideoType": "集锦", "manualVideoType": "", "viewCount": views(gid, n)}
            for n in (1, 2, 3)]
    else:
        g["playbackVideo"] = None
    return g


def league_group(lid, tid):
    """The group the standings put team tid of league lid in: two teams a
    group, A组 first; "" for a team not of the league."""
    teams = next((l[3] for l in LEAGUES if l[0] == lid), [])
    return "AB"[teams.index(tid) // 2] + "组" if tid in teams else ""


# A league's game between teams of two groups: a cross-group game, headed
# apart from either group's games, as the league's own stage.
CROSS_GROUP = "交叉赛"


def league_heading(i):
    """The heading of league game i: the group of its two teams, or the
    cross-group games' when they are of two groups."""
    lid, home, guest = ALL_PLAN[i][7], ALL_PLAN[i][3], ALL_PLAN[i][4]
    groups = {league_group(lid, home), league_group(lid, guest)}
    return groups.pop() if len(groups) == 1 else CROSS_GROUP


def league_stage(i):
    """The group and round of league game i, as its schedule heads it: the
    group the standings put both its teams in (a game between two groups'
    teams is a cross-group game), and its round, the games of that heading
    in its league counted soonest first (each group's rounds its own)."""
    lid = ALL_PLAN[i][7]
    if not any(l[0] == lid for l in LEAGUES):
        return {}
    heading = league_heading(i)
    schedule = soonest_first(k for k in range(len(ALL_PLAN))
                             if ALL_PLAN[k][7] == lid and league_heading(k) == heading)
    return {"leagueScheduleGroupName": heading, "leagueScheduleSectionName": f"第{schedule.index(i) + 1}轮"}


def clip_title(i, n):
    """The title of clip n of game i: the game's name and the clip's number
    (two games of one team have clips of their own names)."""
    return f"{game(i)['gameName']} 精彩集锦 {n}"


def game_clips(i):
    """The clips of game i as the charts, the search, its teams' videos and
    its playback list give them: three for a game with videos, none for
    another."""
    d, time, sport, _, _, venue_id, state = ALL_PLAN[i][:7]
    if state != "21":
        return []
    return [clip_item(GAME_IDS[i], n, sport, d, time, venue_id, clip_title(i, n)) for n in (1, 2, 3)]


def team_wrappers(tid):
    """A team's videos, latest first: a pack of each of its games' clips."""
    out = []
    for i in finished_of_team(tid):
        clips = game_clips(i)
        if clips:
            out.append({"gameId": str(GAME_IDS[i]), "isPack": 1, "videoPackCount": len(clips),
                        "videoPackTitle": f"{game(i)['gameName']} 集锦", "video": clips[0]})
    return out


def games(indexes, user_view=True):
    return [game(i, user_view) for i in indexes]


# ---------------------------------------------------------------- events and statistics

def event_record(gid, n, eid, node, minute, text, team, a, b, started, group="0", name=None):
    """One event description as the service sends it."""
    return {
        "id": gid * 1000 + n, "gameId": str(gid), "eventId": eid, "autoId": gid * 1000 + n, "competitionNode": node,
        "eventTime": minute * 60.0 + (n * 7) % 60, "eventAbsoluteTime": today_at(started + minute) + ":00.0",
        "description": f" {text}\n", "playerATeamId": str(team) if team else "", "playerAId": "",
        "teamAScore": a, "teamBScore": b, "teamScore": f"{a}:{b}", "eventNodeTime": str((minute % 12) * 60),
        "gameEventId": str(n), "sequenceNo": str(n), "groupSequenceNo": group, "templateNameApp": name or text,
        "templateScore": "",
    }


def in_time_order(events):
    """The events with times that never run back within a minute (the
    seconds of `event_record` come from the event's number), oldest first."""
    last = None
    for e in events:
        if last is not None and e["eventTime"] < last and e["eventTime"] // 60 == last // 60:
            e["eventTime"] = last
        last = e["eventTime"]
    return events


# Basketball events: the made shots score (three, two, a free throw), the
# others come between them. Every player event names its player
# ("playerAId"); a box score counts each column from them (BOX_COUNTS).
MADE_SHOTS = {3: ("6", "三分命中"), 2: ("5", "两分命中"), 1: ("1", "罚球命中")}
OTHER_BASKETBALL = [("9", "两分不中"), ("20", "篮板"), ("10", "三分不中"), ("19", "抢断"), ("18", "犯规"),
                    ("17", "失误"), ("150", "盖帽"), ("20", "篮板"), ("202", "暂停")]
ASSIST = ("3", "助攻")
TEAM_EVENTS = ("21", "22", "100", "202")
# The box score's columns each event counts for its player: a made shot its
# points and the made and attempted shots of its kind, a miss the attempt.
BOX_COUNTS = {"1": {"score": 1, "onePointMade": 1, "onePointShot": 1},
              "5": {"score": 2, "twoPointMade": 1, "twoPointShot": 1},
              "6": {"score": 3, "threePointMade": 1, "threePointShot": 1},
              "9": {"twoPointShot": 1}, "10": {"threePointShot": 1},
              "20": {"backboard": 1}, "3": {"assist": 1}, "19": {"steal": 1}, "18": {"foul": 1},
              "17": {"turnover": 1}, "150": {"blocking": 1}}


def shares(total, parts, seed):
    """`total` in `parts` shares that differ a little and add up to it."""
    out = [total // parts + (1 if k < total % parts else 0) for k in range(parts)]
    for k in range(parts // 2):
        d = min((seed + k) % 4, out[2 * k + 1])
        out[2 * k] += d
        out[2 * k + 1] -= d
    return out


def made_shots(points):
    """The made shots worth `points`: a few threes, twos, the two free throws
    of a foul ("pair") and a free throw for an odd rest."""
    threes = points // 9
    rest = points - 3 * threes
    pair = 1 if rest >= 4 and rest % 2 == 0 else 0
    rest -= 2 * pair
    return [3] * threes + [2] * (rest // 2) + ["pair"] * pair + [1] * (rest % 2)


def basketball_events(gid, home, guest, started, totals, periods=4, finished=True):
    """A basketball game's events, oldest first: each period opens ("21")
    and closes ("22") on the timeline, its made shots adding up to the
    period's share of the game's score `totals` (home, guest), the score at
    its last event; every other made field goal has a teammate's assist, and
    rebounds, misses, steals, fouls, turnovers and blocks come between them;
    a game in progress has its last period open; a finished game ends with
    "100"."""
    out, a, b, n, group = [], 0, 0, 0, 0
    shooters = {home: starters(home), guest: starters(guest)}
    home_shares, guest_shares = shares(totals[0], periods, gid), shares(totals[1], periods, gid + 1)
    for p in range(1, periods + 1):
        node = f"B{p}"
        n += 1
        out.append(event_record(gid, n, "21", node, (p - 1) * 12, f"第{p}节开始", None, a, b, started,
                                name="节开始"))
        home_shots, guest_shots = made_shots(home_shares[p - 1]), made_shots(guest_shares[p - 1])
        # (team, points, the second free throw of a pair, an assist)
        plays = []
        for k in range(max(len(home_shots), len(guest_shots))):
            for team, made in ((home, home_shots), (guest, guest_shots)):
                if k >= len(made):
                    continue
                if made[k] == "pair":
                    plays += [(team, 1, False, False), (team, 1, True, False)]
                else:
                    plays.append((team, made[k], False, False))
                    if made[k] >= 2 and (k + p) % 2 == 0:
                        plays.append((team, 0, False, True))
            plays.append(((home, guest)[(k + p) % 2], 0, False, False))
        fillers = 0
        for k, (team, pts, second, assist) in enumerate(plays):
            if assist:
                eid, name = ASSIST
            elif pts:
                eid, name = MADE_SHOTS[pts]
            else:
                eid, name = OTHER_BASKETBALL[(fillers + p) % len(OTHER_BASKETBALL)]
                fillers += 1
            if team == home:
                a += pts
            else:
                b += pts
            # The two free throws of one foul: the same shooter, one group;
            # an assist is the shooter's teammate's.
            who = shooters[team][(k - (1 if second or assist else 0) + p + (1 if assist else 0))
                                 % len(shooters[team])]
            g = "0"
            if eid == "1":
                if not second:
                    group += 1
                g = str(gid * 100 + group)
            n += 1
            minute = (p - 1) * 12 + 1 + k * 10 // len(plays)
            if eid == "202":
                e = event_record(gid, n, eid, node, minute, f"{team_of(team)[2]}{name}", team, a, b, started, g,
                                 name)
            else:
                e = event_record(gid, n, eid, node, minute, f"{who['playerNumber']}号{who['playerName']}{name}",
                                 team, a, b, started, g, name)
                e["playerAId"] = who["playerId"]
            out.append(e)
        if finished or p < periods:
            n += 1
            out.append(event_record(gid, n, "22", node, p * 12, f"第{p}节结束", None, a, b, started, name="节结束"))
    assert (a, b) == tuple(totals), (gid, a, b, totals)
    if finished:
        n += 1
        out.append(event_record(gid, n, "100", "B4", periods * 12, "比赛结束", None, a, b, started, name="全场结束"))
    return in_time_order(out)


FOOTBALL_KINDS = [
    ("53", "进球"), ("61", "黄牌"), ("54", "角球"), ("70", "换人"), ("58", "乌龙球"), ("101", "助攻"),
    ("66", "点球"), ("67", "点球未进"), ("62", "红牌"), ("57", "传球"),
]
GOAL_KINDS = ("53", "58", "66")


def football_events(gid, home, guest, started, totals, finished=True):
    """A football game's events, oldest first, from the kick-off ("99") to
    the final whistle ("100"): both halves open and close on the timeline;
    the goals (own goals of the other side included) make the score
    `totals` (home, guest), and a chance that gives no goal is a shot that
    missed ("67"). An assist ("101") comes only with the goal it made, a
    teammate's, right after it and in its group; an own goal and a penalty
    have none."""
    out, a, b, n = [], 0, 0, 0
    players = {home: players_of(home), guest: players_of(guest)}
    goals = [home] * totals[0] + [guest] * totals[1]
    assert len(goals) <= 2 * len(GOAL_KINDS), (gid, totals)
    goals = goals[::2] + goals[1::2]  # the sides take turns

    def add(eid, minute, text, team=None, name=None, group="0"):
        nonlocal n
        n += 1
        out.append(event_record(gid, n, eid, "FF" if minute <= 45 else "FS", minute, text, team, a, b, started,
                                group, name))

    add("99", 0, "比赛开始", name="开始")
    add("23", 0, "上半场开始", name="上半场")
    for half, (first, last) in enumerate(((2, 44), (47, 89))):
        for k, (eid, name) in enumerate(FOOTBALL_KINDS):
            if eid == "101":
                continue  # with its goal
            team = home if (k + half) % 2 == 0 else guest
            if eid in GOAL_KINDS:
                if goals:
                    scorer = goals.pop(0)
                    # An own goal is the other side's player's.
                    team = scorer if eid != "58" else (guest if scorer == home else home)
                    if scorer == home:
                        a += 1
                    else:
                        b += 1
                else:
                    eid, name = "67", "射门不中"
            who = players[team][(k + half) % len(players[team])]
            minute = first + (last - first) * k // len(FOOTBALL_KINDS)
            group = str(gid * 100 + half) if eid == "53" else "0"
            add(eid, minute, f"{who['playerNumber']}号{who['playerName']}{name}", team, name, group)
            out[-1]["playerAId"] = who["playerId"]
            if eid == "53":
                mate = players[team][(k + half + 1) % len(players[team])]
                add("101", minute, f"{mate['playerNumber']}号{mate['playerName']}助攻", team, "助攻", group)
                out[-1]["playerAId"] = mate["playerId"]
        if half == 0:
            add("24", 45, "上半场结束", name="上半场")
            add("25", 46, "下半场开始", name="下半场")
    assert (a, b) == tuple(totals), (gid, a, b, totals)
    if finished:
        add("26", 90, "下半场结束", name="下半场")
        add("100", 90, "比赛结束", name="结束")
    return in_time_order(out)


def second_mark(seconds):
    """The moment `seconds` from now, "YYYY-MM-DD HH:MM:SS"."""
    return f"{{{{SEC{seconds:+d}}}}}"


# The pace of the games played out while the service runs: seconds between
# two events and the break between two periods. The live basketball game
# (5013) is in its third period at the start and ends within three
# minutes; 5014 a little later; 5017 begins as 5013 ends and runs about a
# quarter of an hour; each game of the chain then takes about half an hour.
LIVE_EVENT_SECONDS = 3
LIVE_BREAK_SECONDS = 20
SECOND_LIVE_EVENT_SECONDS = 6
NEXT_EVENT_SECONDS = 8
NEXT_BREAK_SECONDS = 60
CHAIN_GAME_SECONDS = 1800
CHAIN_BREAK_SECONDS = 60
# The live football game: its 60th minute at the start.
FOOTBALL_OUT_MINUTE = 60
# The badminton game in progress at the start: its score as it comes, by
# the second after the start, and its end with the last.
BADMINTON_LIVE = 5015
BADMINTON_SCORES = [(0, 1, 1), (1200, 2, 1)]


def live_schedule(events, pace, pause, begin=None):
    """Times a live basketball game's events, oldest first, from the moment
    the service starts: one comes every `pace` seconds and each period
    after a break of `pause`, until the game ends. The game begins `begin`
    seconds after the start, or when none is given, a few events of its
    third period are out at the start. Each event's period clock ("eventNodeTime")
    runs from 0 at its period's start to 720 (12:00) at its end, evenly
    over the period's events, and its moment ("eventAbsoluteTime") is when
    it comes out, so the clock a viewer sees (an event's period clock plus
    the time since its moment) stays within its period."""
    t, times = 0, []
    for k, e in enumerate(events):
        if e["eventId"] == "21" and k > 0:
            t += pause
        times.append(t)
        t += pace
    third = next(k for k, e in enumerate(events) if e["eventId"] == "21" and e["competitionNode"] == "B3")
    start = times[third + 4] if begin is None else -begin
    periods = {}
    for e in events:
        periods.setdefault(e["competitionNode"], []).append(e)
    for p, (node, list_) in enumerate(periods.items()):
        inner = [e for e in list_ if e["eventId"] not in ("21", "22", "100")]
        for e in list_:
            if e["eventId"] == "21":
                clock_ = 0
            elif e["eventId"] in ("22", "100"):
                clock_ = 720
            else:
                clock_ = 720 * (inner.index(e) + 1) // (len(inner) + 1)
            e["eventNodeTime"] = str(clock_)
            e["eventTime"] = float(p * 720 + clock_)
    for e, at_ in zip(events, times):
        e["releaseAt"] = at_ - start
        e["eventAbsoluteTime"] = second_mark(at_ - start) + ".0"
    return events


def football_schedule(events):
    """Times the live football game's events: those before its 60th minute
    are out at the start, the others come as the game's clock reaches them
    (the 60th minute at the start). Each event's moment is when the game's
    clock reached it (for one out at the start, that many seconds before
    the start), so the clock a viewer sees (an event's minute plus the time
    since its moment) reads the 60th minute at the start and runs on from
    the last event, as a live basketball game's does."""
    for e in events:
        at_ = int(e["eventTime"]) - FOOTBALL_OUT_MINUTE * 60
        e["releaseAt"] = max(0, at_)
        e["eventAbsoluteTime"] = second_mark(at_) + ".0"
    return events


def chain_pace(events):
    """The seconds between two events of a chain game, so that it lasts
    about CHAIN_GAME_SECONDS with its three breaks."""
    return max(1, (CHAIN_GAME_SECONDS - 3 * CHAIN_BREAK_SECONDS) // len(events))


def played_out_events(i):
    """The events of game i of the games played out, timed from the
    service's start (5017 and a chain game from its BEGINS)."""
    d, time, sport, home, guest, venue_id, state, lid, scores = ALL_PLAN[i]
    gid = GAME_IDS[i]
    if sport == "football":
        return football_schedule(football_events(gid, home, guest, -90, scores, finished=True))
    evs = basketball_events(gid, home, guest, -60, scores, finished=True)
    if gid == 5013:
        return live_schedule(evs, LIVE_EVENT_SECONDS, LIVE_BREAK_SECONDS)
    if gid == 5014:
        return live_schedule(evs, SECOND_LIVE_EVENT_SECONDS, LIVE_BREAK_SECONDS)
    if gid == NEXT_LIVE:
        return live_schedule(evs, NEXT_EVENT_SECONDS, NEXT_BREAK_SECONDS, BEGINS[gid])
    return live_schedule(evs, chain_pace(evs), CHAIN_BREAK_SECONDS, BEGINS[gid])


def game_events():
    """Every live or finished basketball and football game's events by game
    id. The games played out while the service runs let their events out
    over time ("releasing", each event at its "releaseAt"): their records,
    events and box scores then follow them, a game not begun has its
    "beforeState", and once its last event is out it is over ("endState").
    A chain game is listed from "showAt" on (when the one before it
    begins)."""
    basketball, football = {}, {}
    for i, (d, time, sport, home, guest, venue_id, state, lid, scores) in enumerate(ALL_PLAN):
        gid = GAME_IDS[i]
        if sport == "other" or (state in ("1", "2") and gid not in PLAYED_OUT and gid not in BEGINS):
            continue
        live = state in ("11", "12", "13", "14")
        started = -60 if live else (time if isinstance(time, int) else -60)
        if gid in PLAYED_OUT or gid in BEGINS:
            evs = played_out_events(i)
            entry = {"gameMixStatus": state if live else "13", "eventDescrips": evs, "releasing": True,
                     "endState": "22"}
            if not live:
                entry["beforeState"] = state
            if gid in CHAIN_SHOWN:
                entry["showAt"] = CHAIN_SHOWN[gid]
        elif sport == "basketball":
            entry = {"gameMixStatus": state,
                     "eventDescrips": basketball_events(gid, home, guest, started, scores, finished=not live)}
        else:
            entry = {"gameMixStatus": state,
                     "eventDescrips": football_events(gid, home, guest, started, scores, finished=not live)}
        (basketball if sport == "basketball" else football)[str(gid)] = entry
    return basketball, football


def make_chain():
    """The games played out one after the other while the service runs:
    5017 begins as 5013 ends, then a chain of friendly games between the
    city's amateur teams at the live venues, each beginning as the one
    before ends, for a day (the service begins it again as its last game
    ends, for as long as it runs). Each is listed from the
    moment the one before it begins. Fills BEGINS and CHAIN_SHOWN and adds
    the chain to ALL_PLAN and GAME_IDS."""
    def plan_of(gid):
        return ALL_PLAN[GAME_IDS.index(gid)]

    first = plan_of(5013)
    end = live_schedule(basketball_events(5013, first[3], first[4], -60, first[8]), LIVE_EVENT_SECONDS,
                        LIVE_BREAK_SECONDS)[-1]["releaseAt"]
    BEGINS[NEXT_LIVE] = end
    nxt = plan_of(NEXT_LIVE)
    before = end
    end = live_schedule(basketball_events(NEXT_LIVE, nxt[3], nxt[4], -60, nxt[8]), NEXT_EVENT_SECONDS,
                        NEXT_BREAK_SECONDS, end)[-1]["releaseAt"]
    venues = [101] + [v[0] for v in more_venues() if v[8] and "basketball" in v[5] and v[2] == 330100][:5]
    k = 0
    while end < 24 * 3600:
        gid = GAME_IDS[-1] + 1
        home, guest = EXTRA_TEAMS[(2 * k) % len(EXTRA_TEAMS)][0], EXTRA_TEAMS[(2 * k + 1) % len(EXTRA_TEAMS)][0]
        scores = (58 + (k * 7) % 25, 56 + (k * 11) % 27)
        if scores[0] == scores[1]:
            scores = (scores[0] + 1, scores[1])
        ALL_PLAN.append((0, ("now", end // 60), "basketball", home, guest, venues[k % len(venues)], "1", None,
                         scores))
        GAME_IDS.append(gid)
        BEGINS[gid] = end
        CHAIN_SHOWN[gid] = before
        evs = basketball_events(gid, home, guest, -60, scores)
        before = end
        end = live_schedule(evs, chain_pace(evs), CHAIN_BREAK_SECONDS, end)[-1]["releaseAt"]
        k += 1


# The games a file of their events holds (beside the table by game id).
PART_FILE_GAMES = 20
# The second each played-out game begins, after the service's start (5017
# and the chain), and the second each chain game is listed from.
BEGINS = {}
CHAIN_SHOWN = {}
make_chain()
OTHER_PLAYED_OUT = {str(BADMINTON_LIVE): {
    "gameMixStatus": "14", "releasing": True, "endState": "22",
    "eventDescrips": [{"releaseAt": t, "teamAScore": a, "teamBScore": b} for t, a, b in BADMINTON_SCORES]}}


def percent(made, attempted):
    """A rate as the box score shows it: "45.5%", "0%" without attempts."""
    return f"{made * 100 / attempted:.1f}%" if attempted else "0%"


def box_columns(counts):
    """A player's box-score columns from the counts of the player's events
    (BOX_COUNTS); the service counts a live game's the same way
    (SampleWorld.cpp, boxScore)."""
    c = lambda key: counts.get(key, 0)
    missed = (c("onePointShot") - c("onePointMade")) + (c("twoPointShot") - c("twoPointMade")) + \
        (c("threePointShot") - c("threePointMade"))
    return {"onePointShot": f"{c('onePointMade')}/{c('onePointShot')}",
            "twoPointShot": f"{c('twoPointMade')}/{c('twoPointShot')}",
            "threePointShot": f"{c('threePointMade')}/{c('threePointShot')}", "freeThrow": c("onePointMade"),
            "backboard": c("backboard"), "assist": c("assist"), "steal": c("steal"), "turnover": c("turnover"),
            "foul": c("foul"), "beFoul": 0, "blocking": c("blocking"), "score": c("score"),
            "efficiency": c("score") + c("backboard") + c("assist") + c("steal") + c("blocking") - missed -
            c("turnover"),
            "freeThrowPercentage": percent(c("onePointMade"), c("onePointShot")),
            "fieldGoalPercentage": percent(c("twoPointMade") + c("threePointMade"),
                                           c("twoPointShot") + c("threePointShot")),
            "threePointShotPercentage": percent(c("threePointMade"), c("threePointShot"))}


def event_counts(events):
    """Each player's counts of the box score's columns, from the events."""
    counts = {}
    for e in events:
        if e["playerAId"] and e["eventId"] in BOX_COUNTS:
            mine = counts.setdefault(e["playerAId"], {})
            for key, v in BOX_COUNTS[e["eventId"]].items():
                mine[key] = mine.get(key, 0) + v
    return counts


def basketball_statistics(gid, home, guest, events, guest_first=False):
    """A game's box score made from its events: each period's points, the
    totals and each player's every column, so they agree with the events
    and with the score of the game's last event."""
    nodes = []
    last_a = last_b = 0
    for e in events:
        if e["competitionNode"] not in [x["competitionNode"] for x in nodes]:
            nodes.append({"competitionNode": e["competitionNode"], "a0": last_a, "b0": last_b})
        node = nodes[-1]
        last_a, last_b = e["teamAScore"], e["teamBScore"]
        node["a"], node["b"] = last_a, last_b
    counts = event_counts(events)
    rows = []
    for tid in ((guest, home) if guest_first else (home, guest)):
        for p in starters(tid):
            rows.append(dict({"teamName": team_of(tid)[1], "teamId": str(tid), "playerId": p["playerId"],
                              "playerName": p["playerName"], "playerNumber": p["playerNumber"], "isFirst": "1"},
                             **box_columns(counts.get(p["playerId"], {}))))
    return {
        "nodesScore": [{"competitionNode": x["competitionNode"], "startTime": 0, "endTime": 600,
                        "teamAScore": x["a"] - x["a0"], "teamBScore": x["b"] - x["b0"],
                        "startAbsoluteTime": today_at(-60 + k * 10) + ":00",
                        "endAbsoluteTime": today_at(-60 + k * 10 + 9) + ":00"} for k, x in enumerate(nodes, start=1)],
        "basketballShowColumnList": [
            {"show": 1, "keyEnName": k, "keyCnName": cn} for k, cn in
            [("score", "得分"), ("backboard", "篮板"), ("assist", "助攻"), ("steal", "抢断"), ("blocking", "盖帽"),
             ("twoPointShot", "两分"), ("threePointShot", "三分"), ("freeThrow", "罚球"), ("efficiency", "效率")]] +
            [{"show": 0, "keyEnName": "turnover", "keyCnName": "失误"}],
        "statisticsList": rows,
        "teamAScore": last_a, "teamBScore": last_b,
    }


# A football game's team figures, each counted from the game's events by
# the events that make it: the shots (goals and penalties scored, shots and
# penalties missed), those on target, the corners, the cards and the
# substitutions. The service counts a live game's the same way
# (SampleWorld.cpp, footballFigures).
FOOTBALL_FIGURES = [("射门", ("53", "66", "67")), ("射正", ("53", "66")), ("角球", ("54",)), ("黄牌", ("61",)),
                    ("红牌", ("62",)), ("换人", ("70",))]


def football_statistics(home, guest, events):
    """A football game's team figures from its events (none before any is
    out) and the two squads."""
    rows = []
    if events:
        for name, kinds in FOOTBALL_FIGURES:
            count = {side: sum(1 for e in events if e["eventId"] in kinds and e["playerATeamId"] == str(side))
                     for side in (home, guest)}
            rows.append({"eventName": "".join(f"%{b:02X}" for b in name.encode("utf-8")),
                         "teamAEventsCount": count[home], "teamBEventsCount": count[guest]})
    return {"footBallEventsStatistics": rows,
            "teamPlayer": {"teamAPlayers": players_of(home), "teamBPlayers": players_of(guest)}}


# ---------------------------------------------------------------- writing

def write(service, method, answer, suffix=""):
    folder = os.path.join(DATA, service)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, f"{method}{suffix}.json"), "w", encoding="utf-8") as f:
        json.dump(answer, f, ensure_ascii=False, indent=2)
        f.write("\n")


def write_pages(service, method, items, wrap=lambda page: page, size=20):
    pages = [items[i:i + size] for i in range(0, len(items), size)] or [[]]
    write(service, method, ok(wrap(pages[0])))
    for n, page in enumerate(pages, start=1):
        write(service, method, ok(wrap(page)), f".page{n}")
    write(service, method, ok(wrap([])), ".empty")


def pages_of(items, wrap=lambda page: page, size=20):
    """The answers of every page of a list, then the answer past the last page."""
    pages = [items[i:i + size] for i in range(0, len(items), size)]
    return [ok(wrap(page)) for page in pages] + [ok(wrap([]))]


def png(path, rgb, size=48):
    """A small solid picture with a lighter square in its middle."""
    w = h = size
    light = tuple(min(255, c + 70) for c in rgb)
    rows = b""
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            inner = size // 4 <= x < 3 * size // 4 and size // 4 <= y < 3 * size // 4
            row += bytes(light if inner else rgb)
        rows += bytes(row)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def hexrgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def pictures():
    folder = os.path.join(DATA, "static", "img")
    os.makedirs(folder, exist_ok=True)
    for t in TEAMS:
        png(os.path.join(folder, f"team{t[0]}.png"), hexrgb(t[6]))
    png(os.path.join(folder, "team209.png"), (21, 101, 192))
    for k, colour in enumerate([(230, 81, 0), (46, 125, 50), (69, 39, 160)]):
        png(os.path.join(folder, f"league{301 + k}.png"), colour)
    for v in VENUES:
        png(os.path.join(folder, f"venue{v[0]}.png"), (60 + (v[0] - 100) * 40, 120, 160), 96)
    for n in range(1, 5):
        png(os.path.join(folder, f"avatar{n}.png"), (200 - n * 30, 150, 100 + n * 30))
    for n in range(1, 4):
        png(os.path.join(folder, f"clip{n}.png"), (40 * n, 90, 60), 96)
    for n in range(1, 9):
        png(os.path.join(folder, f"logo{n}.png"), (30 * n, 200 - 20 * n, 120))


# ---------------------------------------------------------------- the teams screens

# The user's teams by sport, as the teams tab asks for them: basketball
# 201 (managed) and 204, football 205 (managed), none of "other".
USER_TEAMS = {"basketball": [201, 204], "football": [205]}
# Games the service has recorded, shown on the no-team page.
SERVICE_GAMES = 2316


def side_scores(i, tid):
    """Team tid's score and its rival's in game i."""
    a, b = ALL_PLAN[i][8]
    return (a, b) if ALL_PLAN[i][3] == tid else (b, a)


def will_finish(i):
    """Whether game i is finished or ends while the service runs (its
    statistics lines are written; the service leaves them out until it
    ends)."""
    return ALL_PLAN[i][6] in FINISHED_STATES or GAME_IDS[i] in PLAYED_OUT or GAME_IDS[i] in BEGINS


def finished_of_team(tid):
    """A team's finished games, latest first."""
    return latest_first(i for i in range(len(ALL_PLAN))
                        if tid in (ALL_PLAN[i][3], ALL_PLAN[i][4]) and ALL_PLAN[i][6] in FINISHED_STATES
                        and ALL_PLAN[i][2] != "other")


def won_drawn_lost(tid, indexes):
    """The wins, draws and losses of team tid in the games `indexes`."""
    results = [side_scores(i, tid) for i in indexes]
    return (sum(1 for a, b in results if a > b), sum(1 for a, b in results if a == b),
            sum(1 for a, b in results if a < b))


def team_record_sum(tid):
    """A team's record totals, counted from its finished games; "winRate" is
    a percentage."""
    finished = finished_of_team(tid)
    if not finished:
        return {}
    won, drawn, lost = won_drawn_lost(tid, finished)
    total = len(finished)
    return {"totalRonda": total, "winRonda": won, "fairRonda": drawn if team_of(tid)[3] == "football" else None,
            "loseRonda": lost, "winRate": round(won * 100 / total, 1)}


def team_games(tid):
    """A team's games, unfinished soonest first and finished latest first
    (team 201's older games give its finished list a second page)."""
    mine = [i for i in range(len(ALL_PLAN)) if tid in (ALL_PLAN[i][3], ALL_PLAN[i][4])]
    unfinished = [game(i) for i in soonest_first(i for i in mine if ALL_PLAN[i][6] in UNFINISHED_STATES)]
    finished = [game(i) for i in finished_of_team(tid)]
    return unfinished, finished


# Each basketball game's box score by id (main() fills it).
BOX_SCORES = {}


def team_statistics(tid):
    """The team's statistics of each finished game, as the record page lists
    them: its own score in each."""
    rows = []
    football = team_of(tid)[3] == "football"
    ending = latest_first(i for i in range(len(ALL_PLAN))
                          if tid in (ALL_PLAN[i][3], ALL_PLAN[i][4]) and will_finish(i) and ALL_PLAN[i][2] != "other")
    for k, i in enumerate(ending):
        g = game(i)
        row = {"gameId": g["gameId"], "gameStartTime": g["startTime"][:19],
               "gameHomeTeamName": g["homeTeam"]["teamName"], "gameGuestTeamName": g["guestTeam"]["teamName"]}
        own = side_scores(i, tid)[0]
        if football:
            # The team's shots are its "shoot" (the record page's column)
            # and its "shooting".
            shots = 8 + k % 5
            row.update({"goal": own, "assist": min(own, k % 3), "shooting": shots, "shoot": shots,
                        "shootingOn": max(own, 4 + k % 3), "cornerKickGoal": 2 + k % 4, "foul": 6 + k % 4,
                        "offSite": 1 + k % 3, "foulYellowCard": k % 3, "foulRedCard": 1 if k % 7 == 6 else 0,
                        "passBall": 240 + (37 * k) % 120, "ownGoal": 0, "penaltiesGoal": min(own, 1 if k % 4 == 0 else 0),
                        "steals": 10 + k % 6, "intercept": 12 + k % 7})
        else:
            # The sums of the team's rows of the game's box score.
            box = [r for r in BOX_SCORES[g["gameId"]]["data"]["statisticsList"] if r["teamId"] == str(tid)]
            made = sum(int(r[k].split("/")[0]) for r in box for k in ("twoPointShot", "threePointShot"))
            tried = sum(int(r[k].split("/")[1]) for r in box for k in ("twoPointShot", "threePointShot"))
            row.update({key: sum(r[key] for r in box) for key in ("backboard", "assist", "steal", "foul", "turnover")})
            row.update({f"{kind}PointShotHit": sum(int(r[f"{kind}PointShot"].split("/")[0]) for r in box)
                        for kind in ("two", "three")})
            row.update({"score": own, "fieldgoalPercentage": percent(made, tried)})
        rows.append(row)
    return rows


def venue_games(vid):
    """A venue's games: those to come (or going on) soonest first, then the
    finished ones latest first."""
    mine = [i for i in range(len(ALL_PLAN)) if ALL_PLAN[i][5] == vid]
    return (soonest_first(i for i in mine if ALL_PLAN[i][6] in UNFINISHED_STATES) +
            latest_first(i for i in mine if ALL_PLAN[i][6] in FINISHED_STATES))


def team_world(by_time):
    """The answers of the teams screens: the teams tab's answer by sport and
    team, every team's record index by id, a team's games by id and state,
    its statistics by id."""
    indexes = {}
    games_by_team = {}
    statistics = {}
    for t in ALL_TEAMS:
        tid = t[0]
        unfinished, finished = team_games(tid)
        mine = tid in USER_TEAMS.get(t[3], [])
        index = {
            "gamesCountEnd": len(finished), "gamesCountUnEnd": len(unfinished),
            "isTeamIncludeMe": 1 if mine else 0, "players": players_of(tid), "team": team(tid),
            "teamRecordSum": team_record_sum(tid),
            "videoTotalCount": sum(w["videoPackCount"] for w in team_wrappers(tid)),
            "wrappers": team_wrappers(tid), "games": (unfinished + finished)[:4],
            # The join bar: 202 may apply, 203 has an application waiting.
            "applyState": {202: "0", 203: "1"}.get(tid, "0" if not mine else ""),
        }
        if tid == 201:
            index["team"] = dict(index["team"], isManager="1")
        if tid == 204:
            index["team"] = dict(index["team"], isManager="0")
        indexes[str(tid)] = index
        games_by_team[f"{tid}.1"] = pages_of(unfinished, lambda page: {"games": page})
        games_by_team[f"{tid}.2"] = pages_of(finished, lambda page: {"games": page})
        key = "footballStatisticsList" if t[3] == "football" else "basketballStatisticsList"
        statistics[str(tid)] = pages_of(team_statistics(tid), lambda page, key=key: {key: page})
    write("QueryGameData", "getTeamsRecordIndex", {k: ok(v) for k, v in indexes.items()}, ".byTeamId")
    write("QueryGameData", "getTeamGames", games_by_team, ".byTeamId")
    write("QueryGameData", "getTeamBasketballData", statistics, ".byTeamId")
    write("QueryGameData", "getTeamFootballData", statistics, ".byTeamId")
    # The teams tab: the user's teams of a sport and the record index of the
    # team asked for ("teamId" when it is one of them, else the first);
    # without a user or a team of the sport, the service's game count.
    by_sport = {sport: {"teams": [team(tid) for tid in tids],
                        "indexes": {str(tid): indexes[str(tid)] for tid in tids}}
                for sport, tids in USER_TEAMS.items()}
    write("QueryGameData", "getPlayerTeamsAndTeamRecordIndex",
          {"sports": by_sport, "gamesCount": SERVICE_GAMES, "userId": USER_ID}, ".bySport")


def main():
    # Only the folders this script writes are made anew (others, such as
    # the service's own test answers, stay).
    for name in SERVICES + [os.path.join("static", "img")]:
        path = os.path.join(DATA, name)
        if os.path.isdir(path):
            shutil.rmtree(path)
    os.makedirs(DATA, exist_ok=True)
    pictures()

    all_games = list(range(len(GAME_PLAN)))
    # Newest first, as game lists are shown.
    by_time = latest_first(all_games)
    unfinished_today = soonest_first(i for i in all_games if GAME_PLAN[i][0] == 0 and
                                     GAME_PLAN[i][6] not in FINISHED_STATES)
    venues = [venue(v) for v in VENUES]
    # The teams the user plays for; in a game of two of them the user plays
    # for the first of this list that takes part.
    user_teams = [t for sport in ("basketball", "football") for t in USER_TEAMS[sport]]

    # ---- BaseData
    versions = {"versionNo": "12"}
    write("BaseData", "getUsefullCityList", ok(dict(versions, allCities=city_list(),
                                                    hotCities=[c for c in city_list() if c["id"] in (330100, 310100,
                                                                                                    110100)])))
    write("BaseData", "getCityList", ok(city_list()))
    write("BaseData", "getAllProCtiyCountys", ok({"versionNo": "7", "pros": PROVINCES}))
    # Every venue the list can show; the service filters, orders by distance
    # and pages them (LocalService), and answers a city's counties from
    # getAllProCtiyCountys.
    world = [listed_venue(v + (True,)) for v in VENUES] + [listed_venue(v) for v in more_venues()]
    write("BaseData", "getCityStadiumList", ok({"stadiumList": world, "totalCount": len(world)}))
    write("BaseData", "searchStadium", ok(venues[:2]))
    write("BaseData", "getStadiumInfo", ok(venue_info(VENUES[0])))
    write("BaseData", "getCourtList", ok(venue_courts(VENUES[0])))
    # The venue screen asks by "stadiumId": each venue's own answers.
    write("BaseData", "getStadiumInfo", {str(v[0]): ok(venue_info(v)) for v in ALL_VENUES}, ".byStadiumId")
    write("BaseData", "getCourtList", {str(v[0]): ok(venue_courts(v)) for v in ALL_VENUES}, ".byStadiumId")
    write("BaseData", "getSportTypes", ok([{"itemKey": k, "itemValue": v} for k, v in
                                           [("basketball", "篮球"), ("football", "足球"), ("badminton", "羽毛球")]]))

    # ---- QueryGameData: games
    write_pages("QueryGameData", "getGames", games(by_time))
    # The games tab asks for one sport type and one state group ("gameStatus"
    # "1": not finished, "2": finished); the service answers such a request
    # from getGames.{sportType}.{gameStatus}, in pages of 20 like the rest:
    # the games not finished soonest first, the finished ones latest first.
    for sport in ("basketball", "football", "other"):
        for status, states, order in (("1", UNFINISHED_STATES, soonest_first), ("2", FINISHED_STATES, latest_first)):
            picked = order(i for i in range(len(ALL_PLAN)) if ALL_PLAN[i][2] == sport and ALL_PLAN[i][6] in states)
            write_pages("QueryGameData", f"getGames.{sport}.{status}", games(picked))
    write_pages("QueryGameData", "getStadiumGames", games([i for i in by_time if GAME_PLAN[i][5] in (101, 102)]))
    # A venue's games by "stadiumId", in pages of 20 (the last answer is the
    # one past the last page): the nearest days first, the games to come
    # soonest first, then the finished ones latest first.
    write("QueryGameData", "getStadiumGames", {str(v[0]): pages_of(games(venue_games(v[0]))) for v in ALL_VENUES},
          ".byStadiumId")
    write("QueryGameData", "getGamesByIds", ok({"games": games(unfinished_today)}))
    write("QueryGameData", "getGame", ok({"game": game(12)}))
    # Each game of the lists opens as itself: the game's record by its id.
    by_id = {}
    for i in range(len(ALL_PLAN)):
        g = game(i)
        by_id[g["gameId"]] = ok({"game": g})
    write("QueryGameData", "getGame", by_id, ".byGameId")
    games_of_201 = [i for i in by_time if 201 in (GAME_PLAN[i][3], GAME_PLAN[i][4])]
    write_pages("QueryGameData", "getTeamGames", games(games_of_201), lambda page: {"games": page})
    write("QueryGameData", "getGameTeams", ok({"homeTeam": team(201), "guestTeam": team(203)}))
    write("QueryGameData", "getGameCitys", ok({"versionNo": 0, "citys": city_list()[:3]}))

    # ---- events and statistics
    # The service picks each game's events per request (LocalService): by
    # game id, in the order asked, after the cursor asked.
    basketball_events_by_id, football_events_by_id = game_events()
    # The games of the chain and those recorded at the venues in files of
    # their own, a few dozen a file (each file a readable size), the service
    # reading them with the table by game id as one table.
    first = len(GAME_PLAN) + len(LATER_PLAN) + len(HISTORY_PLAN)
    venue_ids = set(GAME_IDS[first:first + len(VENUE_PLAN)])
    parted = [gid for gid in basketball_events_by_id if int(gid) in CHAIN_SHOWN or int(gid) in venue_ids]
    write("QueryGameData", "getAppGameEventDescrips",
          {gid: e for gid, e in basketball_events_by_id.items() if gid not in parted}, ".byGameId")
    for n, first in enumerate(range(0, len(parted), PART_FILE_GAMES), start=1):
        write("QueryGameData", "getAppGameEventDescrips",
              {gid: basketball_events_by_id[gid] for gid in parted[first:first + PART_FILE_GAMES]}, f".part{n}")
    # The games of other sports played out while the service runs: no
    # events to answer, their scores and end as they come.
    write("QueryGameData", "getGame", OTHER_PLAYED_OUT, ".playedOut")
    write("QueryGameData", "getFootballEventDescrips", football_events_by_id, ".byGameId")
    # A game without events of its own (not started, or of another sport).
    write("QueryGameData", "getAppGameEventDescrips", ok({"eventDescrips": []}))
    write("QueryGameData", "getFootballEventDescrips", ok({"eventDescrips": []}))
    write("QueryGameData", "getGameEventTypes", ok({"eventTypes": [
        {"id": 1, "eventName": "篮球提示事件", "eventTemplateIds": "21,22,24,26,100"},
        {"id": 2, "eventName": "足球提示事件", "eventTemplateIds": "81,83,85,100"}]}))
    # The live player's event captions: the first group of each sport's
    # "app_game_event_tips" answer.
    write("QueryGameData", "getGameEventTypes", ok({"eventTypes": [
        {"id": 14, "eventName": "赛事详情-篮球视频贴片配置",
         "eventTemplateIds": "5,7,6,8,20,32,2,44,48,10,38,39,14,16,150"}]}),
          ".app_game_event_tips.basketball")
    write("QueryGameData", "getGameEventTypes", ok({"eventTypes": [
        {"id": 13, "eventName": "赛事详情-足球视频贴片配置",
         "eventTemplateIds": "53,55,101,70,58,66,67,61,62"}]}),
          ".app_game_event_tips.football")
    # The football events page keeps the ids of the first group of its
    # module's answer: every kind of event the football games send (their
    # corners "54" and passes "57" with the rest), so that a game's live
    # list shows what its finished list shows.
    write("QueryGameData", "getGameEventTypes", ok({"eventTypes": [
        {"id": 12, "eventName": "赛事详情-足球赛事赛况配置",
         "eventTemplateIds": "53,55,101,70,58,66,67,61,62,23,24,25,26,80,81,82,83,54,57"}]}),
          ".app_game_event_description.football")
    # Each basketball game's box score by its id, made from its events; the
    # live game's lists the guest team's players first.
    statistics = {}
    for i, p in enumerate(ALL_PLAN):
        gid = str(GAME_IDS[i])
        if gid in basketball_events_by_id:
            statistics[gid] = ok(basketball_statistics(GAME_IDS[i], p[3], p[4],
                                                       basketball_events_by_id[gid]["eventDescrips"],
                                                       guest_first=p[6] == "13"))
    write("QueryGameData", "getBasketballStatistics", statistics["5013"])
    write("QueryGameData", "getBasketballStatistics", statistics, ".byGameId")
    BOX_SCORES.update(statistics)
    # Each football game's team figures by its id, counted from its events
    # (a game not begun has none yet).
    football = {}
    for i, p in enumerate(ALL_PLAN):
        if p[2] == "football":
            gid = str(GAME_IDS[i])
            # (a game played out while the service runs: the events out at the start)
            evs = [e for e in football_events_by_id.get(gid, {}).get("eventDescrips", []) if e.get("releaseAt", 0) <= 0]
            football[gid] = ok(football_statistics(p[3], p[4], evs))
    write("QueryGameData", "getFootBallStatistics", football["5012"])
    write("QueryGameData", "getFootBallStatistics", football, ".byGameId")

    # ---- teams and players
    write("QueryGameData", "getTeams", ok({"teams": [team(t[0]) for t in ALL_TEAMS]}))
    write("QueryGameData", "searchTeams", ok({"teams": [team(201), team(202)]}))
    write("QueryGameData", "getTeamPlayers", ok({"players": players_of(201)}))
    write("QueryGameData", "getTeamPlayerInfo", ok({"player": dict(players_of(201)[1], team=team(201))}))
    write("QueryGameData", "updatePlayerInfo", ok(None, "修改成功"))
    wrappers = [
        {"gameId": str(GAME_IDS[0]), "isPack": 1, "videoPackCount": 3, "videoPackTitle": "雷霆 vs 飓风 集锦",
         "video": clip_item(GAME_IDS[0], 1, "basketball", -3, "19:00", 101)},
        {"gameId": str(GAME_IDS[7]), "isPack": "0", "videoPackCount": 1, "videoPackTitle": "",
         "video": clip_item(GAME_IDS[7], 2, "basketball", -1, "19:00", 101)},
    ]
    unfinished_201, finished_201 = team_games(201)
    record_index = {
        "gamesCountEnd": len(finished_201), "gamesCountUnEnd": len(unfinished_201), "isTeamIncludeMe": 1,
        "players": players_of(201), "team": team(201), "teamRecordSum": dict(team_record_sum(201), fairRonda=0),
        "videoTotalCount": sum(w["videoPackCount"] for w in wrappers), "wrappers": wrappers,
        "games": (unfinished_201 + finished_201)[:4],
    }
    write("QueryGameData", "getTeamsRecordIndex", ok(record_index))
    write("QueryGameData", "getPlayerTeamsAndTeamRecordIndex", ok({"teams": [team(t) for t in user_teams],
                                                                   "teamRecordIndex": record_index}))
    write("QueryGameData", "getTeamBasketballData", ok({"teamRecordSum": record_index["teamRecordSum"],
                                                        "scoreAvg": 76.5, "backboardAvg": 38.2, "assistAvg": 15.1,
                                                        "players": players_of(201)}))
    write("QueryGameData", "getTeamFootballData", ok({
        "teamRecordSum": team_record_sum(205), "goalSum": sum(side_scores(i, 205)[0] for i in finished_of_team(205)),
        "loseGoalSum": sum(side_scores(i, 205)[1] for i in finished_of_team(205)), "players": players_of(205)}))
    write("QueryGameData", "getTeamDefaultLogoList", ok({"logoList": [
        {"logoId": str(n), "logoUrl": img(f"logo{n}")} for n in range(1, 9)]}))
    write("QueryGameData", "getPlayerCreateTeamsCount", ok({"count": 1, "maxCount": 3, "remaindCreateTeamsCount": 2}))
    write("QueryGameData", "getApplyRedDotByTeamId", ok({"result": "1"}))
    write("QueryGameData", "getApplyListByTeamId", ok({"applyList": APPLICATIONS[201]}))
    # Each team's applications by "teamId" (the service adds the user's).
    write("QueryGameData", "getApplyListByTeamId",
          {str(t[0]): ok({"applyList": APPLICATIONS.get(t[0], [])}) for t in ALL_TEAMS}, ".byTeamId")
    write("QueryGameData", "getLeagueTeamsById", ok([team(t) for t in LEAGUES[0][3]]))

    team_world(by_time)

    # ---- league statistics
    write("QueryGameData", "getLeagueTeamStatistics", league_standings(301))
    write("QueryGameData", "getLeaguePlayerStatistics", ok({"players": [
        {"autoOrderId": k + 1, "playerLogoUrl": img(f"avatar{k % 4 + 1}"), "playerName": p["playerName"],
         "teamName": team_of(201)[1], "rankingValue": 120 - k * 11, "rankingValueAvg": round((120 - k * 11) / 6, 1)}
        for k, p in enumerate(players_of(201)[:6])]}))

    # ---- leagues
    # The service pages this list itself: the leagues of the "sportType" after
    # the cursor "leagueId", 20 at a time, in this order.
    every_league = [l[0] for l in LEAGUES[:1]] + [m[0] for m in MORE_LEAGUES] + [l[0] for l in LEAGUES[1:]]
    write("QueryLeagueData", "getLeagueList", ok({"leagues": [league(i) for i in every_league]}))
    write("QueryLeagueData", "getLeagueInfo", ok({"league": league(301)}))
    write("QueryLeagueData", "getLeagueInfo", {str(i): ok({"league": league(i)}) for i in every_league},
          ".byLeagueId")
    standings, rankings, league_teams = league_statistics()
    write("QueryGameData", "getLeagueTeamStatistics", standings, ".byLeagueId")
    write("QueryGameData", "getLeaguePlayerStatistics", rankings, ".byLeagueId")
    write("QueryGameData", "getLeagueTeamsById", league_teams, ".byLeagueId")
    league_games = [i for i in by_time if GAME_PLAN[i][7] == 301]
    write_pages("QueryLeagueData", "getLeagueGames", games(league_games), lambda page: {"games": page})
    # Each league's schedule by "leagueId", latest first, in pages of 20.
    write("QueryLeagueData", "getLeagueGames",
          {str(i): pages_of(games(latest_first(k for k in range(len(ALL_PLAN)) if ALL_PLAN[k][7] == i)),
                            lambda page: {"games": page}) for i in every_league}, ".byLeagueId")

    # ---- team and squad changes
    write("GameCommand", "addTeam", ok({"teamId": "210"}, "创建成功"))
    write("GameCommand", "updateTeamInfo", ok(None, "保存成功"))
    write("GameCommand", "quitTeam", ok(None, "已退出球队"))
    write("GameCommand", "deleteTeamPlayer", ok(None, "已移除"))
    write("GameCommand", "applyForAddTeam", ok(None, "申请已提交"))
    write("GameCommand", "agreeOrRefuseApply", ok(None, "操作成功"))

    # ---- the signed-in user
    token = {"token": "SAMPLETOKEN90001", "userId": USER_ID}
    # Phone login and registration give the token as a text; the social
    # account answers nest it one level deeper.
    write("Auth", "loginUser", ok({"token": token["token"], "userId": USER_ID}, "登录成功"))
    write("Auth", "validateToken", ok({"userId": USER_ID, "token": token["token"]}))
    write("Auth", "getValidationCode", ok(None, "验证码已发送"))
    write("Auth", "validateCode", ok({"validatePhonetoken": "PHONETOKEN7788"}))
    write("Auth", "findBackPwd", ok(None, "密码已重置"))
    write("Auth", "checkUserBindAccount", ok({"isBound": 1, "token": token}))
    write("Auth", "associateUserWithAccount", ok({"token": token}, "绑定成功"))
    write("Account", "registerUser", ok({"token": token["token"], "userId": USER_ID}, "注册成功"))
    write("my", "getUserInfo", ok(USER))
    write("my", "updateUserInfo", ok(None, "保存成功"))
    write("my", "setUserPhoto", ok({"photoUrl": img("avatar1")}))
    write("my", "resetPassword", ok(None, "密码已修改"))
    write("my", "logoutUser", ok(None, "已退出"))
    # The user's games: every game of the teams the user plays for, latest first.
    my_games = latest_first(i for i in range(len(ALL_PLAN))
                            if any(t in user_teams for t in (ALL_PLAN[i][3], ALL_PLAN[i][4])))
    write_pages("my", "getPlayerGames", games(my_games), lambda page: {"games": page})
    # The user's games are asked for by sport type and state group too.
    for sport in ("basketball", "football", "other"):
        for status, states, order in (("1", UNFINISHED_STATES, soonest_first), ("2", FINISHED_STATES, latest_first)):
            picked = order(i for i in my_games if ALL_PLAN[i][2] == sport and ALL_PLAN[i][6] in states)
            write_pages("my", f"getPlayerGames.{sport}.{status}", games(picked), lambda page: {"games": page})
    write("my", "getPlayerGamesCount", ok({
        "gamesCountEnd": sum(1 for i in my_games if ALL_PLAN[i][6] in FINISHED_STATES),
        "gamesCountUnEnd": sum(1 for i in my_games if ALL_PLAN[i][6] in UNFINISHED_STATES)}))
    write("my", "getPlayerGamesReddot", ok({"hasNew": 1}))
    write("my", "getPlayerGamesDataReddot", ok({"hasNew": "1"}))
    write("my", "getMyLatestVideo", ok({"hasNew": 0}))
    # The user's videos: a clip of each finished game of the user's with
    # clips, latest first, each its own (its number, picture and title, the
    # title naming its game).
    my_clips = [game_clips(i)[k % 3] for k, i in enumerate(i for i in my_games if game_clips(i))]
    write("my", "getMyVideoClips", ok(my_clips))
    write("my", "getPlayerTeams", ok({"teams": [team(t) for t in user_teams]}))
    careers = [{"id": 35 + k, "careerDate": day(k - 3), "careerDesc": d, "careerTemplateId": k % 3 + 1}
               for k, d in enumerate(["加入星光雷霆篮球队", "单场得分 30+", "获得杭州城市篮球联赛 MVP"])]

    def my_side(i):
        """The team the user plays for in game i."""
        return next(t for t in user_teams if t in (ALL_PLAN[i][3], ALL_PLAN[i][4]))

    # The user's per-game statistics, latest first, 20 a page: a line for
    # each finished game of the user's (the older ones fill a second page).
    def basketball_line(i, k):
        """The user's line of game i: the user's row of its box score."""
        row = next(r for r in statistics[str(GAME_IDS[i])]["data"]["statisticsList"]
                   if r["playerId"] == USER_ID and r["teamId"] == str(my_side(i)))
        made = {kind: tuple(int(x) for x in row[f"{kind}Shot"].split("/")) for kind in ("onePoint", "twoPoint",
                                                                                       "threePoint")}
        return {"gameId": str(GAME_IDS[i]), "gameStartTime": clock(ALL_PLAN[i][0], ALL_PLAN[i][1]) + ":00",
                "gameHomeTeamName": team_of(ALL_PLAN[i][3])[1], "gameGuestTeamName": team_of(ALL_PLAN[i][4])[1],
                "score": row["score"], "offensiveRebound": 0, "backboard": row["backboard"], "assist": row["assist"],
                "shooting": made["twoPoint"][1] + made["threePoint"][1],
                "fieldgoalPercentage": row["fieldGoalPercentage"],
                "threePointShotHit": made["threePoint"][0], "threePointShotHitRate": row["threePointShotPercentage"],
                "twoPointShotHit": made["twoPoint"][0],
                "twoPointShotHitRate": percent(made["twoPoint"][0], made["twoPoint"][1]),
                "onePointShotHit": 0, "onePointShotHitRate": "0%",
                "freeThrowShotHit": made["onePoint"][0],
                "freeThrowShotHitRate": round(made["onePoint"][0] * 100 / made["onePoint"][1], 2)
                if made["onePoint"][1] else 0,
                "steal": row["steal"], "turnover": row["turnover"], "blocking": row["blocking"], "foul": row["foul"],
                "isFirst": 1, "efficiency": row["efficiency"]}

    def football_line(i, k):
        goals = min(k % 3, side_scores(i, my_side(i))[0])
        return {"gameId": str(GAME_IDS[i]), "gameStartTime": clock(ALL_PLAN[i][0], ALL_PLAN[i][1]) + ":00",
                "gameHomeTeamName": team_of(ALL_PLAN[i][3])[1], "gameGuestTeamName": team_of(ALL_PLAN[i][4])[1],
                "goal": goals, "assist": k % 2, "shooting": 3 + k % 4, "shootingOn": max(goals, 1 + k % 3),
                "shootingGoalRate": f"{20 + k * 5 % 40}%", "cornerKickGoal": 0, "offSite": k % 2,
                "intercept": 2 + k % 5, "interceptOkRate": f"{50 + k * 3 % 40}%", "ownGoal": 0, "foul": 1 + k % 3,
                "foulWarn": 0, "foulYellowCard": k % 2, "foulRedCard": 0, "playingTime": 60 + k % 4 * 10}

    def finished_of(sport):
        return [i for i in my_games if ALL_PLAN[i][2] == sport and ALL_PLAN[i][6] in FINISHED_STATES]

    def won_lost(sport):
        results = [side_scores(i, my_side(i)) for i in finished_of(sport)]
        return sum(1 for a, b in results if a > b), sum(1 for a, b in results if a < b)

    def ending_of(sport):
        return [i for i in my_games if ALL_PLAN[i][2] == sport and will_finish(i)]

    # A line for every game of the user's that is finished or ends while the
    # service runs (which leaves out the lines of the games not ended yet);
    # the totals count those finished at the start.
    all_basketball_lines = [basketball_line(i, k) for k, i in enumerate(ending_of("basketball"))]
    # (a game ending during the run takes the figures after the finished ones')
    football_order = finished_of("football") + [i for i in ending_of("football") if i not in finished_of("football")]
    all_football_lines = [football_line(i, football_order.index(i)) for i in ending_of("football")]
    basketball_lines = [x for x in all_basketball_lines if ALL_PLAN[GAME_IDS.index(int(x["gameId"]))][6] in FINISHED_STATES]
    football_lines = [x for x in all_football_lines if ALL_PLAN[GAME_IDS.index(int(x["gameId"]))][6] in FINISHED_STATES]

    def average(lines, key):
        return round(sum(x[key] for x in lines) / len(lines), 1) if lines else 0

    won, lost = won_lost("basketball")
    basketball_max = {"goOnSum": len(basketball_lines), "scoreAvg": average(basketball_lines, "score"),
                      "backboardAvg": average(basketball_lines, "backboard"),
                      "assistAvg": average(basketball_lines, "assist"), "winRondaSum": won, "loseRondaSum": lost}
    basketball_max.update({f"{key}Max": max(x[key] for x in basketball_lines)
                           for key in ("score", "backboard", "assist", "steal", "blocking", "efficiency")})
    won, lost = won_lost("football")
    football_sum = {"playingTimeSum": sum(x["playingTime"] for x in football_lines), "winRondaSum": won,
                    "loseRondaSum": lost, "goalSum": sum(x["goal"] for x in football_lines),
                    "shootingOnSum": sum(x["shootingOn"] for x in football_lines),
                    "shootingSum": sum(x["shooting"] for x in football_lines), "passBallSum": 37,
                    "assistSum": sum(x["assist"] for x in football_lines),
                    "shootingGoalRateSum": round(sum(x["goal"] for x in football_lines) /
                                                 max(1, sum(x["shooting"] for x in football_lines)), 2),
                    "interceptOkRate": 0.6, "firstGoOnSum": len(football_lines), "goOnSum": len(football_lines)}
    write_pages("my", "getPlayerBasketballData", all_basketball_lines,
                lambda page: {"careers": careers, "basketballStatisticsList": page,
                              "basketballCareerMax": {k: basketball_max[k] for k in
                                                      ("scoreAvg", "backboardAvg", "assistAvg", "goOnSum")}})
    write_pages("my", "getPlayerFootballData", all_football_lines,
                lambda page: {"careers": careers[:1], "footballStatisticsList": page,
                              "footballCareerSum": {k: football_sum[k] for k in
                                                    ("goalSum", "playingTimeSum", "goOnSum")}})
    def clips_of(sport):
        return [dict(c, videoId=c["id"]) for c in my_clips if c["sportType"] == sport]

    def games_count(sport, states):
        return sum(1 for i in my_games if ALL_PLAN[i][2] == sport and ALL_PLAN[i][6] in states)

    basketball_index = {
        "teamsCount": len(USER_TEAMS["basketball"]), "videoCount": len(clips_of("basketball")),
        "gamesCountUnEnd": games_count("basketball", UNFINISHED_STATES),
        "gamesCountEnd": games_count("basketball", FINISHED_STATES),
        "videoList": clips_of("basketball")[:3], "basketballCareerMax": basketball_max, "footballCareerSum": football_sum}
    write("my", "getPlayerRecordIndex", ok(basketball_index))
    # The personal tab asks per sport; "other" has neither games nor videos.
    write("my", "getPlayerRecordIndex", {
        "basketball": ok({k: v for k, v in basketball_index.items() if k != "footballCareerSum"}),
        "football": ok({
            "teamsCount": len(USER_TEAMS["football"]), "videoCount": len(clips_of("football")),
            "gamesCountUnEnd": games_count("football", UNFINISHED_STATES),
            "gamesCountEnd": games_count("football", FINISHED_STATES), "videoList": clips_of("football")[:3],
            "footballCareerSum": football_sum}),
        "other": ok({"teamsCount": 0, "videoCount": 0, "gamesCountUnEnd": 0, "gamesCountEnd": 0,
                     "videoList": None})}, ".bySportType")

    # ---- messages and push
    # Newest first, 25 of them: the service pages them by the "id" cursor,
    # 20 after the id of the last one the program shows.
    kinds = [
        ("比赛开始", "雷霆 vs 猛龙 正在直播", {"bizId": "gameStart", "gameId": str(GAME_IDS[12])}),
        ("新增比赛", "你的球队有一场新比赛", {"bizId": "gameAdd", "gameId": str(GAME_IDS[16])}),
        ("视频上架", "雷霆 vs 飓风 的集锦已上架", {"bizId": "videoOnShelf", "gameId": str(GAME_IDS[0])}),
        ("入队申请", "新球员阿杰申请加入星光雷霆篮球队", {"bizId": "applyForAddTeam", "teamId": "201"}),
        ("新成员", f"{players_of(201)[1]['playerName']}加入了星光雷霆篮球队",
         {"bizId": "joinTeam", "teamId": "201", "playerId": players_of(201)[1]["playerId"]}),
        ("成员退出", "有球员退出了西湖联足球队", {"bizId": "quitTeam", "teamId": "205", "teamName": "西湖联足球队"}),
        ("申请通过", "星光雷霆篮球队同意了你的入队申请", {"bizId": "agreeForAddTeam", "teamId": "201"}),
        ("申请未通过", "西湖联足球队拒绝了你的入队申请", {"bizId": "refuseForAddTeam", "teamId": "205"}),
        ("系统通知", "欢迎使用", None)]
    for k in range(16):
        kinds.append(("比赛变更", f"第{16 - k}轮比赛时间有调整，请留意新的开赛时间",
                      {"bizId": "gameEdit", "gameId": str(GAME_IDS[k % len(GAME_IDS)])}))
    messages = [
        {"id": 125 - k, "bizType": "1", "title": t, "body": b, "sendTime": now(-20 - 150 * k) + ":00",
         "senderPhoto": img("avatar1"), "extras": e}
        for k, (t, b, e) in enumerate(kinds)]
    for m in messages:
        if m["extras"] is None:
            del m["extras"]
    write("Push", "getMyMsgList", ok({"messages": messages}))
    write("Push", "getMyUnreadMsgCount", ok({"totalCount": 3}))
    write("Push", "setMsgReadable", ok(None))
    write("Push", "setAliasAndGroup", ok(None))

    # ---- favourites and praise
    # The user's favourites of each kind, newest first, in pages of 20 by "pageIndex".
    fav_games = games([0, 17, 12])
    write_pages("Favourite", "getFavouriteGames", fav_games, lambda page: {"games": page})
    write_pages("Favourite", "getFavouriteTeams", [team(201), team(205)], lambda page: {"teams": page})
    write_pages("Favourite", "getFavouriteStadiums", venues[:3], lambda page: {"stadiums": page})
    write_pages("Favourite", "getFavouriteClips", my_clips[:2], lambda page: {"videos": page})
    write_pages("Favourite", "getFavouriteLeagues", [league(301)], lambda page: {"leagues": page})
    write("Favourite", "checkIsFavorite", ok({"hasFavorite": "1"}))
    # The video favourite answers carry "code" as a number.
    write("Favourite", "addBizFavorite", {"code": 0, "message": "收藏成功"})
    write("Favourite", "removeBizFavorite", {"code": 0, "message": "已取消收藏"})
    write("Praise", "addBizPraise", ok({"praiseNum": 11}))
    write("Praise", "removeBizPraise", ok({"praiseNum": 10}))
    # Whether the asking device praised the game: none has at the start (the
    # service answers by "bizId" and "clientId").
    write("Praise", "checkIsPraise", ok({"hasPraise": "0", "praiseNum": 10}))

    # ---- comments
    comments = [{"commentId": 57 - k, "content": c, "createTime": now(-10 - k * 7) + ":00", "alias": a,
                 "userId": u, "deviceId": "SAMPLE-DEVICE", "isEssence": "0", "isShield": "0", "commentType": "3",
                 "bizId": str(GAME_IDS[12]), "bizName": "雷霆 vs 猛龙", "absoluteTime": "",
                 "photoUrl": img(f"avatar{k % 4 + 1}") if k != 2 else None}
                for k, (c, a, u) in enumerate([("这个三分太准了！", "球迷小王", USER_ID),
                                               ("防守再积极一点", "篮球迷", "90020"),
                                               ("加油雷霆！", "路人甲", "90021"),
                                               ("下半场看好猛龙", "老张", "90022")])]
    write_pages("Comment", "getComments", comments)
    write("Comment", "addComments", {"code": 0, "message": "评论成功", "data": {"commentId": 58}})

    # ---- clips and videos
    clips = [clip_item(GAME_IDS[0], n, "basketball", -3, "19:00", 101) for n in (1, 2, 3)]
    # The charts: the most watched clips first, in pages of 20.
    chart = [dict(clip_item(GAME_IDS[i], n, GAME_PLAN[i][2], GAME_PLAN[i][0], GAME_PLAN[i][1], GAME_PLAN[i][5]),
                  title=clip_title(i, n))
             for i, n in chart_order()]
    write_pages("ClipInfo", "getVideoClipsByDay", chart, lambda page: {"clipVideoDTOList": page})
    # The replay player's related list of a game's clip: the game's clips as
    # its clip lists give them, each the whole video record the player plays
    # and keeps (by "gameId"; a game without clips has none).
    write("ClipInfo", "getGameClips", ok({"videoClipses": related_clips(0)}))
    write("ClipInfo", "getGameClips", {str(GAME_IDS[i]): ok({"videoClipses": related_clips(i)})
                                       for i in range(len(ALL_PLAN))}, ".byGameId")
    # A game without clip lists of its own (below) has none.
    write("ClipInfo", "getGameOverVideoClips", ok({"videoList": []}))
    write("ClipInfo", "getGameInVideoClips", ok({"videoList": []}))
    # A finished game's clips, newest first, in pages of 20: the latest
    # finished basketball game has a second, short page; the others one page.
    for i in range(len(ALL_PLAN)):
        gid, listed = GAME_IDS[i], listed_clips(i)
        if ALL_PLAN[i][6] == "21":
            write_pages("ClipInfo", f"getGameOverVideoClips.game{gid}", listed, lambda page: {"videoList": page})
        elif listed:
            # A game in progress: two clips so far; asked again with the
            # newest of them, the two made since, newest first; after those
            # nothing newer.
            write("ClipInfo", f"getGameInVideoClips.game{gid}", ok({"videoList": listed[2:]}))
            write("ClipInfo", f"getGameInVideoClips.game{gid}", ok({"videoList": listed[:2]}),
                  f".after{gid * 100 + 2}")
            write("ClipInfo", f"getGameInVideoClips.game{gid}", ok({"videoList": []}), ".empty")
    write("ClipInfo", "getVideoesByLeagueId", ok(clips))
    playback_list = [game(0)["playbackVideo"]] + clips
    write("ClipInfo", "getPlayBackVideoClips", ok({"videoClipses": clips, "clipVideoDTOList": clips,
                                                   "videoList": playback_list}))
    # Each game's playback list by "gameId": its replay, then its clips (none
    # for a game without a replay).
    by_game = {}
    for i in range(len(ALL_PLAN)):
        own = game_clips(i)
        replay = game(i)["playbackVideo"]
        by_game[str(GAME_IDS[i])] = ok({"videoClipses": own, "clipVideoDTOList": own,
                                        "videoList": ([replay] if replay else []) + own})
    write("ClipInfo", "getPlayBackVideoClips", by_game, ".byGameId")
    # A league's clips by "leagueId": those of its games with videos.
    every_league_id = [l[0] for l in LEAGUES] + [m[0] for m in MORE_LEAGUES]
    write("ClipInfo", "getVideoesByLeagueId",
          {str(lid): ok([c for i in latest_first(k for k in range(len(ALL_PLAN)) if ALL_PLAN[k][7] == lid)
                         for c in game_clips(i)]) for lid in every_league_id}, ".byLeagueId")
    # A venue's videos in pages of 20, by "stadiumId" (and the first venue's
    # for a request without one).
    write_pages("ClipInfo", "getStadiumOverview", venue_videos(VENUES[0][0]), lambda page: {"videos": page})
    write("ClipInfo", "getStadiumOverview",
          {str(v[0]): pages_of(venue_videos(v[0]), lambda page: {"videos": page}) for v in ALL_VENUES}, ".byStadiumId")
    write("ClipInfo", "getVideoClipsByTeamId", ok({"wrappers": wrappers, "totalCount": len(wrappers)}))
    # Each team's videos by "teamId", ten a page as the team's videos ask.
    write("ClipInfo", "getVideoClipsByTeamId",
          {str(t[0]): pages_of(team_wrappers(t[0]), lambda page, t=t: {"wrappers": page,
                                                                        "totalCount": len(team_wrappers(t[0]))},
                               size=10) for t in ALL_TEAMS}, ".byTeamId")

    # ---- search, configuration, feedback, logs
    # What a search can find, every kind whole: the service answers each
    # search with the records of the sport asked for whose names hold the
    # keyword, 20 a page (SampleSearch.cpp).
    write("Search", "searchIndex", ok({
        # (the games of the chain, listed only as they come, are not searched)
        "gameList": games(latest_first(i for i in range(len(ALL_PLAN)) if GAME_IDS[i] not in CHAIN_SHOWN)),
        "teamList": [team(t[0]) for t in ALL_TEAMS],
        "stadiumList": [v for v in world if v["showInApp"] == 1],
        "videoList": [c for i in latest_first(range(len(ALL_PLAN))) for c in game_clips(i)],
        "leagueList": [league(i) for i in every_league]}))
    write("Config", "getConfig", ok({"keyValue": [
        {"key": "ExceptionDelayTime", "value": "15"}, {"key": "NormalDelayTime", "value": "1"},
        {"key": "FootballScoresShowDuration", "value": "10"}, {"key": "BasketballScoresShowDuration", "value": "5"},
        {"key": "FootballScoresShowInterval", "value": "60"}, {"key": "BasketballScoresShowInterval", "value": "60"},
        {"key": "StartUpStadiumLivePwd", "value": ""}, {"key": "StartUpHideStadiumPwd", "value": ""},
        {"key": "AppEnableUpdatePrompt", "value": "0"}, {"key": "needTips", "value": "0"}]}))
    # The feedback's "code" is the number 0, as the service sends it.
    write("CustomerService", "addFeedback", {"code": 0, "message": "感谢你的反馈"})

    count = sum(len(files) for _, _, files in os.walk(DATA))
    print(f"wrote {count} files under {DATA}")


if __name__ == "__main__":
    main()
